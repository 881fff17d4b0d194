/*
 * Builds two arrow buttons as children of the widget, forwards each button's click as the widget's
 * Up or Down signal, and splits the widget's height between them on every resize.
 */
#include "platform/UpDownArrows.h"

#include <QToolButton>

namespace {
QToolButton* arrow(QWidget* parent, Qt::ArrowType direction)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(direction);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    return button;
}
}

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), up(arrow(this, Qt::UpArrow)), down(arrow(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::NoFocus);
    connect(up, &QToolButton::clicked, this, &UpDownArrows::Up);
    connect(down, &QToolButton::clicked, this, &UpDownArrows::Down);
}

void UpDownArrows::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    up->setGeometry(0, 0, width(), half);
    // The lower arrow takes what the halving leaves, so an odd height loses no row: at height 21
    // the upper gets 10 rows and the lower 11.
    down->setGeometry(0, half, width(), height() - half);
}
