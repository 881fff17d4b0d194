/*
 * An on/off indicator that swaps its picture to match its state and reports each click by its
 * index.
 */
#include "table/bevelButtonImageWell.h"

#include "app/Catalog.h"

bevelButtonImageWell::bevelButtonImageWell(int index, QWidget* parent)
    : ImageWell(index, parent)
{
    // It starts off, in step with value's default of false.
    setImage(BB_false());
}

void bevelButtonImageWell::setValue(bool on)
{
    value = on;
    setImage(on ? bb_true() : BB_false());
}

bool bevelButtonImageWell::Event_MouseDown(int, int)
{
    emit clicked(index());
    return false;
}
