#include "table/cardImageWell.h"

cardImageWell::cardImageWell(int index, QWidget* parent)
    : ImageWell(index, parent)
{
    hide();
}
