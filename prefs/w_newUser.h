#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class StaticText;

// The first-run name dialog: takes one name and makes it the current profile. The
// caller shows it modally; closed without a name, it gives the profile "Player".
class w_newUser : public QDialog {
    Q_OBJECT
public:
    explicit w_newUser(QWidget* parent = nullptr);
    ~w_newUser() override;

    StaticText* StaticText1 = nullptr;
    QLineEdit* ef_name = nullptr;
    QPushButton* pb_enter = nullptr;

    void ef_name_TextChange();
    void pb_enter_Action();
    void reject() override;

private:
    QString typedName() const;
    void Layout();
    void CreateControls();
};
