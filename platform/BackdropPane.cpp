/*
 * Holds a backdrop picture and paints it unscaled from the pane's top-left corner, repainting
 * whenever a new one is set.
 */
#include "platform/BackdropPane.h"

#include <QPainter>

BackdropPane::BackdropPane(QWidget* parent) : QWidget(parent)
{
}

void BackdropPane::setBackdrop(Picture newPicture)
{
    picture = std::move(newPicture);
    update();
}

void BackdropPane::paintEvent(QPaintEvent*)
{
    // With no picture set, the pane paints nothing of its own.
    if (!picture)
        return;
    QPainter p(this);
    p.drawImage(0, 0, *picture);
}
