#include <QApplication>

#include "platform/MsgBox.h"
#include "platform/SaveAsDialog.h"
#include "tests/support/TestMain.h"

int main(int argc, char** argv)
{
    // No case ever waits on a real message box or save dialog, whichever ran before it:
    // each is recorded and answered as the case scripts it.
    MsgBox::automate();
    SaveAsDialog::automate();
    return runAllTests<QApplication>(argc, argv);
}
