#include "prefs/w_newUser.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/ProfileName.h"
#include "app/g.h"
#include "platform/OnScreen.h"
#include "platform/StaticText.h"
#include "platform/WindowTeardown.h"

w_newUser::w_newUser(QWidget* parent) : ButtonDialog(parent)
{
    Layout();
    CreateControls();
}

w_newUser::~w_newUser()
{
    WindowTeardown::detachHandlers(this);
}

void w_newUser::Layout()
{
    setWindowTitle(QStringLiteral("Welcome to Zandrel!"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(300, 86);
    OnScreen::place(this);
}

void w_newUser::CreateControls()
{
    StaticText1 = new StaticText(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(10, 12, 280, 20);
    StaticText1->setText(QStringLiteral("Welcome!  What is your name please?"));

    ef_name = new QLineEdit(this);
    ef_name->setObjectName(QStringLiteral("ef_name"));
    ef_name->setGeometry(20, 44, 168, 22);

    pb_enter = new QPushButton(QStringLiteral("Enter"), this);
    pb_enter->setObjectName(QStringLiteral("pb_enter"));
    pb_enter->setGeometry(210, 44, 80, 20);
    pb_enter->setEnabled(false);

    setDefaultButton(pb_enter);
    setTabOrder(ef_name, pb_enter);
    ef_name->setFocus();
    connect(ef_name, &QLineEdit::textChanged, this, &w_newUser::ef_name_TextChange);
    connect(pb_enter, &QPushButton::clicked, this, &w_newUser::pb_enter_Action);
}

// A listed name is the player's own. Any other is taken as New Profile would add it
// (ProfileName::admitted): one whose files the file system refuses, or takes for a listed
// profile's, is no name, and one whose files are found under another spelling takes
// theirs.
QString w_newUser::typedName() const
{
    const QString name = ProfileName::kept(ef_name->text());
    if (name.isEmpty() || g::playerProfiles.contains(name))
        return name;
    return ProfileName::admitted(name, g::playerProfiles);
}

// Enter follows the field alone. The file system is asked once, when Enter is pressed:
// asked at every key, it would make and remove a folder in the preferences folder for
// each, slow on a network home.
void w_newUser::ef_name_TextChange()
{
    pb_enter->setEnabled(!ProfileName::kept(ef_name->text()).isEmpty());
}

// A name the file system gives no profile of its own is refused without a word: Enter is
// disabled until the name changes.
void w_newUser::pb_enter_Action()
{
    const QString name = typedName();
    if (name.isEmpty()) {
        pb_enter->setEnabled(false);
        return;
    }
    g::playerProfile = name;
    accept();
}
