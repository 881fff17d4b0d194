#include "platform/ModalDialog.h"

#include <QPushButton>

ModalDialog::ModalDialog(QWidget* parent)
    : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
}

void ModalDialog::setDefaultButton(QPushButton* button)
{
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(b == button);
    }
}

void ModalDialog::done(int result)
{
    if (!closed) {
        closed = true;
        closing();
    }
    QDialog::done(result);
}
