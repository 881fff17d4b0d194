/*
 * Makes the dialog application-modal and deleted on close; done raises closing() once through the
 * closed flag.
 */
#include "platform/ModalDialog.h"

ModalDialog::ModalDialog(QWidget* parent)
    : ButtonDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
}

void ModalDialog::done(int result)
{
    if (!closed) {
        closed = true;
        closing();
    }
    ButtonDialog::done(result);
}
