#include "platform/ImageWell.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ControlArray.h"

ImageWell::ImageWell(int index, QWidget* parent)
    : QWidget(parent)
{
    // Kept where the control arrays keep it, so the two never disagree.
    if (index >= 0)
        Controls::setIndex(this, index);
}

int ImageWell::index() const
{
    return Controls::indexOf(this);
}

void ImageWell::setImage(Picture image)
{
    picture = std::move(image);
    update();
}

bool ImageWell::Event_MouseDown(int, int)
{
    return false;
}

void ImageWell::paintEvent(QPaintEvent*)
{
    if (!picture)
        return;
    QPainter painter(this);
    const QPoint corner((width() - picture->width()) / 2, (height() - picture->height()) / 2);
    painter.drawImage(corner, *picture);
}

void ImageWell::mousePressEvent(QMouseEvent* event)
{
    // Nothing follows a press (no drag, no release handling), so the answer is not kept.
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}
