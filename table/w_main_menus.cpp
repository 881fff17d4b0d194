/*
 * Finds the main window's menu actions by object name and ties nine of them to handlers, each
 * running one table command. Every accessor goes through menuItem, which searches the menu bar on
 * each call, so an action can only be found once it sits in the bar under its name.
 * AddMenuHandlers connects each action's triggered signal to its handler. The handlers open
 * windows, start a new game after a question or toggle the progress log, and the connection drops
 * their bool results.
 */
#include "table/w_main.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/g.h"
#include "extras/progressMonitor.h"
#include "extras/w_about.h"
#include "extras/w_achievements.h"
#include "extras/w_updates.h"
#include "platform/MsgBox.h"
#include "platform/StaticText.h"
#include "prefs/w_prefs.h"
#include "records/w_record.h"
#include "table/w_previousHands.h"

// Checks each top-level action of the menu bar by object name, then the direct QObject children of
// that action's menu; an action nested deeper, or added to a menu without being its child, is not
// found, and the result is null.
QAction* w_main::menuItem(const char* name) const
{
    const QString wanted = QString::fromLatin1(name);
    for (QAction* entry : menuBar()->actions()) {
        if (entry->objectName() == wanted)
            return entry;
        if (QMenu* menu = entry->menu()) {
            if (auto* item = menu->findChild<QAction*>(wanted, Qt::FindDirectChildrenOnly))
                return item;
        }
    }
    return nullptr;
}

// Each accessor repeats the search with the name it carries; none caches the action, and each
// returns null when no action has that name.
QAction* w_main::EditMenu() const { return menuItem("EditMenu"); }
QAction* w_main::EditSelectAll() const { return menuItem("EditSelectAll"); }
QAction* w_main::EditPaste() const { return menuItem("EditPaste"); }
QAction* w_main::EditCopy() const { return menuItem("EditCopy"); }
QAction* w_main::FileMenu() const { return menuItem("FileMenu"); }
QAction* w_main::m_checkForUpdates() const { return menuItem("m_checkForUpdates"); }
QAction* w_main::m_achievements() const { return menuItem("m_achievements"); }
QAction* w_main::m_toggleProgress() const { return menuItem("m_toggleProgress"); }
QAction* w_main::m_previous() const { return menuItem("m_previous"); }
QAction* w_main::m_help() const { return menuItem("m_help"); }
QAction* w_main::m_records() const { return menuItem("m_records"); }
QAction* w_main::m_newGame() const { return menuItem("m_newGame"); }
QAction* w_main::FilePreferences() const { return menuItem("FilePreferences"); }
QAction* w_main::FileQuit() const { return menuItem("FileQuit"); }
QAction* w_main::m_aboutCribbage() const { return menuItem("m_aboutCribbage"); }

void w_main::AddMenuHandlers()
{
    // The lookups run here, at call time; calling this a second time connects every action again,
    // so one trigger would run its handler twice.
    const std::pair<QAction*, bool (w_main::*)()> bindings[] = {
        {FilePreferences(), &w_main::_FilePreferences_Action},
        {m_newGame(), &w_main::_m_newGame_Action},
        {m_records(), &w_main::_m_records_Action},
        {m_help(), &w_main::_m_help_Action},
        {m_previous(), &w_main::_m_previous_Action},
        {m_toggleProgress(), &w_main::_m_toggleProgress_Action},
        {m_aboutCribbage(), &w_main::_m_aboutCribbage_Action},
        {m_checkForUpdates(), &w_main::_m_checkForUpdates_Action},
        {m_achievements(), &w_main::_m_achievements_Action},
    };
    // Each lambda holds its own copy of the member pointer; with this as the context, Qt drops the
    // connections when the window is destroyed.
    for (const auto& [item, handler] : bindings)
        connect(item, &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
}

// The window opens modally on its own and deletes itself when it closes.
bool w_main::_FilePreferences_Action()
{
    new w_prefs(this);
    return true;
}

bool w_main::_m_newGame_Action()
{
    if (MsgBox::question(QStringLiteral("Are you sure you wish to start a new game?"),
                         QStringLiteral("New Game"), MsgBox::Icon::Question)) {
        // g::cheat decides in the redraw code whether the computer's cards show face up; it is
        // cleared before Reset.
        g::cheat = false;
        st_crib->setText(QString());
        Reset();
    }
    return true;
}

bool w_main::_m_records_Action()
{
    // One records window at a time: while it is open the command does nothing more.
    if (!g::statsWindowOpen)
        g::statsWindow = new w_record(this);
    g::statsWindowOpen = true;
    return true;
}

bool w_main::_m_help_Action()
{
    helpAction();
    return true;
}

bool w_main::_m_previous_Action()
{
    // Without g::previousCrib the command does nothing.
    if (g::previousCrib)
        new w_previousHands(this);
    return true;
}

bool w_main::_m_toggleProgress_Action()
{
    g::progressionControl->ToggleProgressWindow();
    return true;
}

bool w_main::_m_aboutCribbage_Action()
{
    new w_about(this);
    return true;
}

bool w_main::_m_checkForUpdates_Action()
{
    // g::gw_updates is overwritten on each command, so it points to the newest updates window.
    g::gw_updates = new w_updates(this);
    return true;
}

bool w_main::_m_achievements_Action()
{
    new w_achievements(this);
    return true;
}
