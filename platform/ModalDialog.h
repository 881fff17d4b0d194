#pragma once

#include <QDialog>

class QPushButton;

// A movable modal dialog that opens without blocking its opener and is deleted when it
// closes. Return presses its default button, which code may move; Escape closes it as its
// close box does (reject). closing() runs once, however it is closed.
class ModalDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModalDialog(QWidget* parent = nullptr);

    // Makes this the one button that Return presses; the keyboard focus never moves the
    // default to another button.
    void setDefaultButton(QPushButton* button);

    void done(int result) override;

protected:
    virtual void closing() {}

private:
    bool closed = false;
};
