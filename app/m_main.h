#pragma once

#include <QObject>

class QAction;
class QMenu;

// The program's one menu bar: the Game menu, which carries every command, and the Edit
// menu. It only builds the menus; the main window binds its handlers to the items by
// name and shows the menus in its own menu bar, so every window that shows them shares
// the same items. Shortcuts use Ctrl where the game's commands name Cmd.
class m_main : public QObject {
    Q_OBJECT
public:
    // The single menu bar, built on the first call.
    static m_main* instance();
    // Drops the menu bar; the program does this last, at exit.
    static void release();

    // The Game menu: its entries keep the word File in their names (FileMenu, FileQuit,
    // FilePreferences) although its caption is "&Game". They are the game's own names,
    // and every window that binds an item finds it by its name.
    QMenu* FileMenu() const { return gameMenu; }
    QMenu* EditMenu() const { return editMenu; }
    // The item of that name (a menu's own entry for FileMenu and EditMenu), or nil.
    QAction* item(const QString& name) const;

    ~m_main() override;

private:
    m_main();
    // The game's own names for the building steps: docs/design.md says what each builds.
    void Constructor();
    void Untitled0();
    void Untitled1();
    static void quit();

    QMenu* gameMenu = nullptr;
    QMenu* editMenu = nullptr;
};
