/*
 * Tests for drawing pegs on the cribbage board: where the holes lie, how `BoardCanvas` draws and
 * erases pegs, and how `reset` and `redrawPegs` behave, both on a bare canvas and on a whole table
 * window. Each side's hole table is indexed by score + 1, so scores -1 to 121 use entries 0 to
 * 122. The `BoardPegs` fixture supplies `board`, its backdrop `boardPicture` and pixel checks such
 * as `redPegAt` and `changedOutside`, which compare the canvas with that picture.
 */
#include <QTest>

#include "table/w_main.h"
#include "tests/table/BoardFixture.h"
#include "tests/table/PlainWindow.h"

using BoardPegs = BoardFixture;

TEST(BoardHoles, EveryPegFitsOnTheBoardAndOnlyStartHolesSitInTheLowerLeftCorner)
{
    // A peg covers a 10 by 10 square starting 6 pixels left of and above its hole, and each such
    // square must lie wholly on the board.
    const QRect boardArea(0, 0, BoardHoles::boardWidth, BoardHoles::boardHeight);
    for (const auto* track : { &BoardHoles::player, &BoardHoles::opponent })
        for (int score = -1; score <= 121; ++score) {
            // Score -1 reads entry 0 and score 121 reads entry 122.
            const BoardHoles::Hole hole = (*track)[score + 1];
            SCOPED_TRACE(score);
            EXPECT_TRUE(boardArea.contains(QRect(hole.x - 6, hole.y - 6, 10, 10)));
            // Only the two start holes, scores -1 and 0, may lie left of x 70 and at or below y
            // 470. Every track hole must lie outside that corner.
            EXPECT_EQ(hole.x < 70 && hole.y >= 470, score <= 0);
        }
    // Fixed coordinates pin a few holes, so a shifted table fails here as well as in the range
    // checks.
    EXPECT_EQ(BoardHoles::player[0].x, 31);
    EXPECT_EQ(BoardHoles::player[0].y, 500);
    EXPECT_EQ(BoardHoles::opponent[1].x, 54);
    EXPECT_EQ(BoardHoles::opponent[1].y, 487);
    EXPECT_EQ(BoardHoles::player[122].y, 71);
    EXPECT_EQ(BoardHoles::opponent[122].y, 70);
}

TEST_F(BoardPegs, APegIsTenRingsInItsSideColourInsideTheHoleSquareAndErasingRestoresThePicture)
{
    // One side at a time: the two game holes are a pixel apart.
    for (int score = -1; score <= 121; ++score) {
        SCOPED_TRACE(score);
        // Each side's peg is drawn, checked and erased before the next is drawn, so no leftover
        // peg can spoil a later check.
        board.DrawPlayerPeg(score);
        ASSERT_TRUE(redPegAt(score));
        // No pixel may differ from the picture outside this hole's peg square.
        ASSERT_EQ(changedOutside({ pegSquare(playerHole(score)) }), 0);
        board.erasePlayerPeg(score);
        ASSERT_TRUE(playerHoleBare(score));

        board.DrawOpponentPeg(score);
        ASSERT_TRUE(bluePegAt(score));
        ASSERT_EQ(changedOutside({ pegSquare(opponentHole(score)) }), 0);
        board.eraseOpponentPeg(score);
        ASSERT_TRUE(opponentHoleBare(score));
    }
}

TEST_F(BoardPegs, RingShadesRunFromDarkToBright)
{
    board.DrawPlayerPeg(0);
    board.DrawOpponentPeg(0);
    std::set<int> reds;
    std::set<int> blues;
    // These are the peg squares of the score-0 holes; a changed pixel anywhere else in the corner
    // counts as stray.
    const QRect redSquare(25, 480, 10, 10);
    const QRect blueSquare(48, 481, 10, 10);
    for (int y = 470; y < 500; ++y)
        for (int x = 15; x < 70; ++x) {
            const QRgb pixel = board.surface().pixel(x, y);
            if (pixel == boardPicture->pixel(x, y))
                continue;
            if (redSquare.contains(x, y) && qGreen(pixel) == 0 && qBlue(pixel) == 0)
                reds.insert(qRed(pixel));
            else if (blueSquare.contains(x, y) && qRed(pixel) == 0 && qGreen(pixel) == 0)
                blues.insert(qBlue(pixel));
            else
                ADD_FAILURE() << "stray pixel at " << x << "," << y;
        }
    for (const std::set<int>& shades : { reds, blues }) {
        // The brightest shade is 249, and each shade is one below a multiple of 25. So shades come
        // only from 24, 49, …, 249, which allows at most ten.
        EXPECT_EQ(*shades.rbegin(), 249);
        for (int shade : shades)
            EXPECT_EQ((shade + 1) % 25, 0) << shade;
    }
}

TEST_F(BoardPegs, AHoleOffTheTrackDrawsInTheTopLeftCorner)
{
    // Score 122 lies past the last entry and score -2 before the first, so both fall outside the
    // tables.
    board.DrawPlayerPeg(122);
    board.DrawOpponentPeg(-2);
    EXPECT_GT(changedOutside({}), 0);
    // Something is drawn, but only inside the 4 by 4 square at the origin.
    EXPECT_EQ(changedOutside({ QRect(0, 0, 4, 4) }), 0);
}

TEST_F(BoardPegs, ResetClearsTheBoardAndStandsBothSidesInTheirStartHoles)
{
    // Scores and extra pegs are set up so that `reset` has something to clear.
    board.playerScore = 57;
    board.lastPlayerScore = 49;
    board.opponentScore = 121;
    board.lastOpponentScore = 118;
    board.redrawPegs();
    board.DrawPlayerPeg(0);

    board.reset();

    EXPECT_EQ(board.playerScore, 0);
    EXPECT_EQ(board.opponentScore, 0);
    // After `reset` the back pegs stand at -1 and the front pegs at 0, and nothing else is left
    // drawn.
    EXPECT_EQ(board.lastPlayerScore, -1);
    EXPECT_EQ(board.lastOpponentScore, -1);
    EXPECT_TRUE(redPegAt(-1) && redPegAt(0) && bluePegAt(-1) && bluePegAt(0));
    EXPECT_EQ(changedOutside({ pegSquare(playerHole(-1)), pegSquare(playerHole(0)),
                  pegSquare(opponentHole(-1)), pegSquare(opponentHole(0)) }),
        0);
}

TEST_F(BoardPegs, RedrawPegsRestoresTheFourPegsAndErasesNothing)
{
    board.playerScore = 12;
    board.lastPlayerScore = 7;
    board.opponentScore = 30;
    board.lastOpponentScore = 24;
    board.DrawPlayerPeg(90); // something already on the board stays
    board.redrawPegs();

    // `redrawPegs` draws at both scores of each side and leaves the peg at 90 alone.
    EXPECT_TRUE(redPegAt(7) && redPegAt(12) && bluePegAt(24) && bluePegAt(30) && redPegAt(90));
    const QImage once = board.surface().copy();
    board.redrawPegs();
    // A second call changes nothing, so redrawing is idempotent.
    EXPECT_EQ(board.surface(), once);
    EXPECT_EQ(board.playerScore, 12);
    EXPECT_EQ(board.lastOpponentScore, 24);
}

TEST_F(BoardPegs, TheBoardPaintsWhatItHasDrawn)
{
    board.reset();
    // `grab` captures what the widget paints. The conversion puts it in the format the peg check
    // compares.
    const QImage shown = board.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(pegIn(shown, playerHole(0), red));
    EXPECT_TRUE(pegIn(shown, opponentHole(-1), blue));
}

TEST_F(BoardPegs, AClickRedrawsThePegsAndChangesNoTotal)
{
    board.playerScore = 5;
    board.lastPlayerScore = 0;
    // The handler returns false. The pegs are expected at the set scores 0 and 5, and the
    // opponent's at its start holes.
    EXPECT_FALSE(board.Event_MouseDown(100, 300));
    EXPECT_TRUE(redPegAt(0) && redPegAt(5) && bluePegAt(-1) && bluePegAt(0));

    board.setBackdrop(boardPicture); // something painted over the pegs
    // A real click through Qt, at another point, must draw the pegs again over the backdrop that
    // was just painted.
    QTest::mouseClick(&board, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(redPegAt(0) && redPegAt(5) && bluePegAt(-1) && bluePegAt(0));
    EXPECT_EQ(board.playerScore, 5);
    EXPECT_EQ(board.lastPlayerScore, 0);
}

TEST(BoardWithoutPicture, StillMovesAndDrawsItsPegs)
{
    BoardCanvas board;
    board.setBackdrop(nullptr);
    board.reset();
    // `incrementPlayerScore` returns the new total, here 0 + 3.
    EXPECT_EQ(board.incrementPlayerScore(3), 3);
    const BoardHoles::Hole back = BoardHoles::player[1];
    const BoardHoles::Hole lifted = BoardHoles::player[0];
    // The peg in hole 0 (entry 1) becomes the back peg and stays drawn in shade 249.
    EXPECT_EQ(board.surface().pixel(back.x - 6, back.y - 2), qRgb(249, 0, 0));
    // The peg lifted from hole -1 leaves fully transparent pixels, because there is no picture to
    // restore.
    EXPECT_EQ(board.surface().pixel(lifted.x - 6, lifted.y - 2), qRgba(0, 0, 0, 0));
}

namespace {

// Opens a whole main window and checks, on the grabbed board, that both sides have pegs in holes
// -1 and 0.
class BoardOnTheTable : public gametest::PlainWindow {
protected:
    bool pegsInTheStartHoles() const
    {
        const QImage shown = window->cribbageBoard->grab().toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        return PegLook::pegIn(shown, PegLook::playerHole(-1), PegLook::red)
            && PegLook::pegIn(shown, PegLook::playerHole(0), PegLook::red)
            && PegLook::pegIn(shown, PegLook::opponentHole(-1), PegLook::blue)
            && PegLook::pegIn(shown, PegLook::opponentHole(0), PegLook::blue);
    }
};

} // namespace

// No cut has reset the board of a fresh table, and the pegs stand all the same.
TEST_F(BoardOnTheTable, PegsStandInTheStartHolesFromTheFirstPaintThroughEveryRepaint)
{
    openTable();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(pegsInTheStartHoles()) << "first paint";

    QWidget cover;
    // A second window laid exactly over the board forces the board to repaint once that window
    // closes.
    cover.setGeometry(QRect(window->cribbageBoard->mapToGlobal(QPoint(0, 0)), window->cribbageBoard->size()));
    cover.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
    cover.close();
    EXPECT_TRUE(pegsInTheStartHoles()) << "after a window over the board";

    // Minimising and restoring forces a full repaint.
    window->showMinimized();
    window->showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(pegsInTheStartHoles()) << "minimised and restored";
}
