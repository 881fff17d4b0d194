#pragma once

#include "platform/ButtonDialog.h"

// A movable modal dialog that opens without blocking its opener and is deleted when it
// closes. Its keys are a ButtonDialog's: Return presses the default button, Escape closes
// nothing. closing() runs once, however it is closed.
class ModalDialog : public ButtonDialog {
    Q_OBJECT
public:
    explicit ModalDialog(QWidget* parent = nullptr);

    void done(int result) override;

protected:
    virtual void closing() {}

private:
    bool closed = false;
};
