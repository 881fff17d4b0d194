#include "platform/ButtonDialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/WindowBoxes.h"
#include "platform/WindowLoss.h"

namespace {

// A push button in a dialog presses itself on Return while it has the focus, unless told
// otherwise.
void holdReturnToTheDefault(const QDialog* dialog)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

} // namespace

ButtonDialog::ButtonDialog(QWidget* parent) : QDialog(parent)
{
    WindowBoxes::hold(this);
    WindowLoss::closeWhenLost(this);
}

void ButtonDialog::setDefaultButton(QPushButton* button)
{
    holdReturnToTheDefault(this);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setDefault(b == button);
}

void ButtonDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel))
        event->ignore();
    else
        QDialog::keyPressEvent(event);
}

// Buttons made after the default was set are held too.
void ButtonDialog::showEvent(QShowEvent* event)
{
    holdReturnToTheDefault(this);
    QDialog::showEvent(event);
}
