/*
 * Keeps floating windows from taking the keyboard: make marks a window as never focused, and show
 * hands activation back.
 */
#include "platform/Floating.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void Floating::make(QWidget* window)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void Floating::show(QWidget* window)
{
    // The QPointer goes null if that window is destroyed while the new one shows.
    const QPointer<QWidget> active = QApplication::activeWindow();
    window->show();
    if (active && active != window)
        active->activateWindow();
}
