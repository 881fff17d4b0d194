#pragma once

#include "platform/ButtonDialog.h"

class QLineEdit;
class QPushButton;
class StaticText;

// The first-run name dialog: takes one name and makes it the current profile. The
// caller shows it modally; closed by its close box, it sets nothing, so the profile stays as
// it was (empty at a first start). Return presses Enter while it is enabled; Escape closes nothing.
class w_newUser : public ButtonDialog {
    Q_OBJECT
public:
    explicit w_newUser(QWidget* parent = nullptr);
    ~w_newUser() override;

    StaticText* StaticText1 = nullptr;
    QLineEdit* ef_name = nullptr;
    QPushButton* pb_enter = nullptr;

    void ef_name_TextChange();
    void pb_enter_Action();

private:
    QString typedName() const;
    void Layout();
    void CreateControls();
};
