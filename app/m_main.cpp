#include "app/m_main.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>

#include <memory>

#include "platform/NeverDestroyed.h"

namespace {

struct MenuItemRow {
    const char* name;
    const char* text;
    const char* shortcut;
};

// The Game menu's items in order; the About, Quit and Preferences items stay here rather
// than moving to an application menu.
constexpr MenuItemRow gameItems[] = {
    {"m_aboutCribbage", "A&bout Zandrel!", ""},
    {"FileQuit", "&Quit", "Ctrl+Q"},
    {"FilePreferences", "&Preferences", "Ctrl+,"},
    {"m_newGame", "&New Game", "Ctrl+N"},
    {"m_records", "Cribbage &Record", "Ctrl+R"},
    {"m_help", "Su&ggest a Play", "Ctrl+G"},
    {"m_previous", "Previous &Hand", "Ctrl+H"},
    {"m_toggleProgress", "Toggle Progression &Window", "Ctrl+W"},
    {"m_achievements", "Check &Achievements", "Ctrl+Y"},
    {"m_checkForUpdates", "Check For &Updates", ""},
};

constexpr MenuItemRow editItems[] = {
    {"EditCopy", "&Copy", "Ctrl+C"},
    {"EditPaste", "&Paste", "Ctrl+V"},
    {"EditSelectAll", "Select &All", "Ctrl+A"},
};

// Never destroyed: release() drops the menu bar at the program's end.
std::unique_ptr<m_main>& single()
{
    static constinit NeverDestroyed<std::unique_ptr<m_main>> menuBar;
    return menuBar.value;
}

// A menu with its items; the menu's own entry carries the menu's name. The items' keys
// work in the windows that `scope` names.
template <std::size_t N>
QMenu* buildMenu(const char* name, const char* text, const MenuItemRow (&items)[N],
                 Qt::ShortcutContext scope)
{
    auto* menu = new QMenu(QString::fromUtf8(text));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    for (const MenuItemRow& row : items) {
        auto* action = new QAction(menu);
        action->setObjectName(QString::fromUtf8(row.name));
        action->setText(QString::fromUtf8(row.text));
        action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
        action->setShortcutContext(scope);
        action->setMenuRole(QAction::NoRole);
        menu->addAction(action);
    }
    return menu;
}

// The text-editing items act on whatever control has the keyboard focus.
void sendToFocus(const char* slot)
{
    if (QWidget* focus = QApplication::focusWidget())
        QMetaObject::invokeMethod(focus, slot);
}

} // namespace

m_main* m_main::instance()
{
    if (!single())
        single().reset(new m_main);
    return single().get();
}

void m_main::release()
{
    single().reset();
}

m_main::m_main()
{
    Constructor();
}

m_main::~m_main()
{
    delete gameMenu;
    delete editMenu;
}

void m_main::Constructor()
{
    Untitled0();
    Untitled1();
}

void m_main::Untitled0()
{
    // The game's commands are the application's: their keys work in whichever of its
    // windows is in front (a modal window still holds them back while it is open).
    gameMenu = buildMenu("FileMenu", "&Game", gameItems, Qt::ApplicationShortcut);
    connect(item(QStringLiteral("FileQuit")), &QAction::triggered, this, &m_main::quit);
}

void m_main::Untitled1()
{
    editMenu = buildMenu("EditMenu", "&Edit", editItems, Qt::WindowShortcut);
    connect(item(QStringLiteral("EditCopy")), &QAction::triggered, this, [] { sendToFocus("copy"); });
    connect(item(QStringLiteral("EditPaste")), &QAction::triggered, this, [] { sendToFocus("paste"); });
    connect(item(QStringLiteral("EditSelectAll")), &QAction::triggered, this,
            [] { sendToFocus("selectAll"); });
}

// The platform's own quit: close every window, each running its close handling, then
// leave the event loop. The main window closes first, so that it finds the windows it
// closes along with it (the play-by-play log) still open, as it does when the player
// closes it.
void m_main::quit()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            window->close();
    }
    QApplication::closeAllWindows();
    QApplication::quit();
}

QAction* m_main::item(const QString& name) const
{
    for (QMenu* menu : {gameMenu, editMenu}) {
        if (menu->objectName() == name)
            return menu->menuAction();
        if (auto* action = menu->findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
            return action;
    }
    return nullptr;
}
