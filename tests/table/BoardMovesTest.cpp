/*
 * Checks how the board moves its pegs. Each side has a back peg and a front peg; a move lifts the
 * back peg and sets it ahead of the front one, capped at hole 121. The parameterised test traces
 * one move per case, checking the returned total, where the pegs now stand, that the old back peg
 * is lifted, that no other pixel changed and that one peg sound plays per hole moved. The other
 * tests play a run of moves, move with no sound queue, and check the tight stretches where
 * neighbouring peg squares overlap.
 */
#include "app/Catalog.h"
#include "app/g.h"
#include "tests/table/BoardFixture.h"
#include "tests/table/SoundRecorder.h"

namespace {

struct Move {
    const char* name;
    bool player;
    // Scores of the back and front peg; -1 and 0 are the starting holes, because playerHole adds
    // one to index the hole table.
    int last, total; // where the side's pegs stand
    int points;
    // The expected back and front peg after the move; the front one is also the expected return
    // value.
    int newLast, newTotal;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const Move& move)
{
    return out << move.name;
}

class BoardMoves : public BoardFixture, public ::testing::WithParamInterface<Move> {
protected:
    // Catches the sound requests the board makes, for comparison with the expected peg sounds.
    RecordedSounds sounds;
};

} // namespace

TEST_P(BoardMoves, PegsLeapfrogWithOnePegSoundPerHole)
{
    const Move m = GetParam();
    (m.player ? board.lastPlayerScore : board.lastOpponentScore) = m.last;
    (m.player ? board.playerScore : board.opponentScore) = m.total;
    // Paints the starting pegs, so before is exactly the surface the move starts from.
    board.redrawPegs();
    const QImage before = board.surface().copy();
    sounds->clear();

    const int returned = m.player ? board.incrementPlayerScore(m.points) : board.incrementOpponentScore(m.points);

    EXPECT_EQ(returned, m.newTotal);
    EXPECT_EQ(m.player ? board.playerScore : board.opponentScore, m.newTotal);
    EXPECT_EQ(m.player ? board.lastPlayerScore : board.lastOpponentScore, m.newLast);
    // Zero or negative points move nothing, change no pixel and request no sound.
    if (m.points <= 0) {
        EXPECT_EQ(board.surface(), before);
        EXPECT_TRUE(sounds->requests.empty());
        return;
    }
    const auto hole = [&](int score) { return pegSquare(m.player ? playerHole(score) : opponentHole(score)); };
    const auto otherHole = [&](int score) { return pegSquare(m.player ? opponentHole(score) : playerHole(score)); };
    const QRgb colour = m.player ? red : blue;
    EXPECT_TRUE(pegIn(board.surface(), m.player ? playerHole(m.newLast) : opponentHole(m.newLast), colour));
    EXPECT_TRUE(pegIn(board.surface(), m.player ? playerHole(m.newTotal) : opponentHole(m.newTotal), colour));
    // The old back peg's hole is bare only when no new peg stands in it.
    if (m.last != m.newLast && m.last != m.newTotal) {
        EXPECT_TRUE(bare(hole(m.last))) << "the old back peg is lifted";
    }
    // The other side still stands in its starting holes -1 and 0, so those squares are left out of
    // the count.
    EXPECT_EQ(changedOutside({ hole(m.newLast), hole(m.newTotal), otherHole(-1), otherHole(0) }), 0);

    const Sound peg = m.player ? sound_peg() : sound_lowpeg();
    ASSERT_TRUE(peg);
    // One sound per hole the front peg advanced: alongTheTrack gives 56 - 44 = 12, and
    // pastTheEndStopsAt121 gives 121 - 115 = 6, not 10.
    EXPECT_EQ(sounds->requests, SoundRecorder::times(m.newTotal - m.newLast, { peg, 1, true }));
}

INSTANTIATE_TEST_SUITE_P(Board, BoardMoves,
    ::testing::Values(Move { "firstMoveAfterReset", true, -1, 0, 5, 0, 5 },
        Move { "opponentFirstMove", false, -1, 0, 2, 0, 2 },
        Move { "alongTheTrack", true, 40, 44, 12, 44, 56 },
        Move { "roundTheBottom", false, 79, 80, 9, 80, 89 },
        Move { "pastTheEndStopsAt121", false, 110, 115, 10, 115, 121 },
        Move { "exactlyTo121", true, 117, 119, 2, 119, 121 },
        Move { "fromTheGameHoleStaysThere", true, 118, 121, 4, 121, 121 },
        Move { "zeroPointsOnlyReads", true, 20, 26, 0, 20, 26 },
        Move { "negativePointsOnlyRead", false, 20, 26, -3, 20, 26 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardFixture, AGameOfMovesLeavesExactlyFourPegs)
{
    RecordedSounds sounds;
    board.reset();
    int total = 0;
    // Totals run 3, 7, 9, 26, 26, 55: the zero leaves the pegs on 9 and 26, and the last move puts
    // them on 26 and 55.
    for (int points : { 3, 4, 2, 17, 0, 29 })
        total = board.incrementPlayerScore(points);
    board.incrementOpponentScore(6);
    board.incrementOpponentScore(6);

    EXPECT_EQ(total, 55);
    // 3+4+2+17+29 = 55 player holes and 6+6 = 12 opponent holes, one sound each.
    EXPECT_EQ(sounds->requests.size(), 55u + 12u);
    EXPECT_TRUE(redPegAt(26) && redPegAt(55) && bluePegAt(6) && bluePegAt(12));
    EXPECT_EQ(changedOutside({ pegSquare(playerHole(26)), pegSquare(playerHole(55)),
                  pegSquare(opponentHole(6)), pegSquare(opponentHole(12)) }),
        0);
}

TEST_F(BoardFixture, MovesWorkWithoutASoundQueue)
{
    // Clears the queue and keeps it; EXPECT failures do not stop the test, so the queue is always
    // put back.
    const auto queue = std::exchange(g::q, nullptr);
    board.reset();
    EXPECT_EQ(board.incrementOpponentScore(7), 7);
    EXPECT_TRUE(bluePegAt(7));
    g::q = queue;
}

namespace {

// A board over the same picture with the pegs drawn where these totals put them.
void standPegs(BoardCanvas& board, std::array<int, 4> lastPlayerTotalLastOpponentTotal)
{
    board.lastPlayerScore = lastPlayerTotalLastOpponentTotal[0];
    board.playerScore = lastPlayerTotalLastOpponentTotal[1];
    board.lastOpponentScore = lastPlayerTotalLastOpponentTotal[2];
    board.opponentScore = lastPlayerTotalLastOpponentTotal[3];
    // Draws the pegs fresh from the four scores, with no move and no sound.
    board.redrawPegs();
}

} // namespace

// Where two holes lie closer than a peg is wide, a one-point move lifts the back peg from
// a square that overlaps the peg left behind: that peg must still show whole.
TEST_F(BoardFixture, AOnePointMoveOnATightStretchLeavesThePegBehindWhole)
{
    RecordedSounds sounds;
    for (const bool player : { true, false }) {
        const auto square = [&](int score) { return pegSquare(player ? playerHole(score) : opponentHole(score)); };
        int tight = 0;
        // Each pair of neighbouring holes s-1 and s whose peg squares overlap is a tight stretch.
        for (int s = 1; s < BoardHoles::lastScore; ++s) {
            if (!square(s - 1).intersects(square(s)))
                continue;
            ++tight;
            BoardCanvas moved;
            moved.setBackdrop(boardPicture);
            BoardCanvas expected;
            expected.setBackdrop(boardPicture);
            if (player) {
                // A move from s-1,s to s,s+1 is compared with a board that draws s,s+1 directly.
                standPegs(moved, { s - 1, s, -1, 0 });
                moved.incrementPlayerScore(1);
                standPegs(expected, { s, s + 1, -1, 0 });
            } else {
                standPegs(moved, { -1, 0, s - 1, s });
                moved.incrementOpponentScore(1);
                standPegs(expected, { -1, 0, s, s + 1 });
            }
            // Only the square of the peg left behind at s is compared; that is where the lifted
            // back peg overlaps it.
            EXPECT_EQ(moved.surface().copy(square(s)), expected.surface().copy(square(s)))
                << (player ? "player" : "computer") << " moving from " << s << " to " << s + 1;
        }
        // These counts pin the hole table: editing hole positions changes the number of tight
        // pairs.
        EXPECT_EQ(tight, player ? 11 : 16) << "the tight stretches of the board's hole table";
    }
}
