#pragma once

#include <QDialog>

class QPushButton;

// A dialog whose keys follow its buttons alone. Return presses its default button when it
// has one that is shown and enabled, and nothing else: no button becomes the default by
// taking the focus. Escape closes nothing: no window marks a button as the one Escape
// presses, not even the preferences and update windows, whose "Cancel" buttons are
// pressed like any other. The close box, where the window has one, still closes it
// (reject); where it has none, the window system's request to close it does nothing
// (WindowBoxes). Every such dialog is shown modally; one whose window another client
// destroys closes as its own code closes it, with a reject (WindowLoss).
class ButtonDialog : public QDialog {
    Q_OBJECT
public:
    explicit ButtonDialog(QWidget* parent = nullptr);

    // Makes `button` the one button that Return presses; nil leaves none.
    void setDefaultButton(QPushButton* button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
