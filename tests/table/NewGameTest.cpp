// The New Game command in the middle of a hand.
#include <QAction>
#include <QFile>

#include "app/g.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "table/w_main.h"
#include "tests/table/GameTable.h"

using namespace gametest;

TEST_F(GameTable, NewGameMidHandStartsAtTheCutUnrecordedWithCheatModeOff)
{
    startPegging({"2h", "3d", "4c", "5s"}, {"kh", "qd", "jc", "ts"}, "9h", true);
    g::cheat = g::cheated = true;
    setScores(60, 70);

    MsgBox::automate({false, true});
    table->m_newGame()->trigger();
    EXPECT_EQ(g::state, g::statePegging) << "Cancel leaves the hand as it was";
    EXPECT_TRUE(g::cheat);
    EXPECT_EQ(playerTotal(), 60);

    table->m_newGame()->trigger();
    EXPECT_EQ(g::state, g::stateCut);
    EXPECT_FALSE(g::cheat);
    EXPECT_FALSE(g::cheated);
    // The old pegs stay until the cut is shown.
    table->pbCutAction();
    EXPECT_EQ(playerTotal(), 0);
    EXPECT_EQ(opponentTotal(), 0);
    EXPECT_FALSE(QFile::exists(Folders::profileFilePath(g::playerProfile, "Record.xml")));
}
