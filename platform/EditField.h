#pragma once

#include <QLineEdit>

// A one-line edit field with the two events the game's windows use: TextChange on every
// real change of its text, by the player or by code, and LostFocus when the keyboard focus
// leaves it.
class EditField : public QLineEdit {
    Q_OBJECT
public:
    explicit EditField(QWidget* parent = nullptr);

    // The player may type at most this many digits and nothing else. Text put in by code
    // is shown as it is, so a stored value of another form is not mangled.
    void acceptDigitsOnly(int places);

signals:
    void TextChange();
    void LostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
