/*
 * Tests the menu bar that m_main::instance builds once and returns on every call. It checks the
 * Game menu, whose object name is FileMenu, with ten items, and the Edit menu with three. For each
 * item it checks the name, text, shortcut, plain non-checkable enabled state, lack of a menu role,
 * and lookup by object name. m_main::release drops the menus so that the next call builds them
 * again.
 */
#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "app/m_main.h"

namespace {

// One expected item. text carries the & before its mnemonic letter, and an empty shortcut means
// none.
struct ItemRow {
    const char* name;
    const char* text;
    const char* shortcut;
};

const ItemRow gameMenu[] = {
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

const ItemRow editMenu[] = {
    {"EditCopy", "&Copy", "Ctrl+C"},
    {"EditPaste", "&Paste", "Ctrl+V"},
    {"EditSelectAll", "Select &All", "Ctrl+A"},
};

template <std::size_t N>
void expectItems(QMenu* menu, const ItemRow (&rows)[N])
{
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), qsizetype(N));
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(rows[i].name);
        QAction* item = items[qsizetype(i)];
        EXPECT_EQ(item->objectName(), QString::fromLatin1(rows[i].name));
        EXPECT_EQ(item->text(), QString::fromLatin1(rows[i].text));
        // An empty shortcut string makes an empty QKeySequence, so items without a shortcut are
        // checked too.
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(rows[i].shortcut)));
        EXPECT_FALSE(item->isSeparator());
        EXPECT_FALSE(item->isCheckable());
        EXPECT_TRUE(item->isEnabled());
        // Nothing moves to an application menu: every item stays where it is listed.
        EXPECT_EQ(item->menuRole(), QAction::NoRole);
        // Lookup by object name must return this same action.
        EXPECT_EQ(m_main::instance()->item(item->objectName()), item);
    }
}

TEST(MenuBar, BuiltOnceAndSharedByEveryCall)
{
    m_main* first = m_main::instance();
    EXPECT_EQ(m_main::instance(), first);
    EXPECT_EQ(first->FileMenu()->actions().size(), 10);
}

TEST(MenuBar, GameMenuThenEditMenuWithTheirItemsInOrder)
{
    m_main* menus = m_main::instance();
    EXPECT_EQ(menus->FileMenu()->title(), QStringLiteral("&Game"));
    EXPECT_EQ(menus->EditMenu()->title(), QStringLiteral("&Edit"));
    // Each menu can be looked up by its own name, which returns its menuAction.
    EXPECT_EQ(menus->item(QStringLiteral("FileMenu")), menus->FileMenu()->menuAction());
    EXPECT_EQ(menus->item(QStringLiteral("EditMenu")), menus->EditMenu()->menuAction());
    expectItems(menus->FileMenu(), gameMenu);
    expectItems(menus->EditMenu(), editMenu);
    // No item named FileClose exists, so a name that is not listed looks up as null.
    EXPECT_EQ(menus->item(QStringLiteral("FileClose")), nullptr);
}

TEST(MenuBar, ReleaseDropsTheMenusAndTheNextCallBuildsThemAgain)
{
    m_main::instance();
    m_main::release();
    m_main* rebuilt = m_main::instance();
    // The rebuilt bar has the same ten and three items.
    EXPECT_EQ(rebuilt->FileMenu()->actions().size(), 10);
    EXPECT_EQ(rebuilt->EditMenu()->actions().size(), 3);
}

} // namespace
