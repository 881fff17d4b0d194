#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/cards/CardFixtures.h"
#include "tests/support/DataFiles.h"
#include "tests/table/SoundRecorder.h"

class Hand;
class ImageWell;
class w_main;

namespace gametest {

using cardfix::indexOf;

// The rows of controls a click can land on; the deck well is element 6 of the computer's row.
enum class Row { player, opponent, deck, pub, indicator };
ImageWell* control(const w_main& table, Row row, int index);

// The shared objects of module g, made fresh as start-up makes them, with the
// generator seeded and the standard rules.
void makeSharedObjects();

// A main window on a fresh game state: module g at its start values, the shared objects
// made as start-up makes them, the generator seeded, sounds recorded, every file in a
// fresh folder, the first game begun. SetUp may run again within a test for a fresh table.
class GameTable : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The play-by-play lines written since the last call.
    QStringList newLines();

    // The next shuffle puts these cards at deck positions 1, 2, ... in this order; with
    // afterPending, the shuffle after the one already stacked.
    void stackDeck(const QStringList& cards, bool afterPending = false);

    // Fills a hand with these cards, in order, as new card objects.
    static void fill(const std::shared_ptr<Hand>& hand, const QStringList& cards);

    // Both hands of four, the starter at deck position 13 and the table redrawn as the
    // turning of the starter leaves it, then pegging started.
    void startPegging(const QStringList& player, const QStringList& opponent,
                      const QString& starter, bool playerDeals);

    // Marks these positions of a hand as already played.
    static void markPlayed(const std::shared_ptr<Hand>& hand, std::initializer_list<int> positions);

    // A deal as the crib choice sees it: six cards in each hand, every well and indicator
    // shown, no card marked, a whole pack in the deck, no sound recorded.
    void dealSix();
    // The indicators that are on, bit i for indicator i.
    unsigned marks() const;
    void setMarks(unsigned on);
    // Each indicator's picture says what its value says.
    bool picturesMatchMarks() const;
    static std::vector<SoundRecorder::Request> clicks(int n);

    // The board: the pegs at these totals.
    void setScores(int player, int opponent);
    int playerTotal() const;
    int opponentTotal() const;

    // Closes every announcement window that the achievements opened.
    static int closeAchievementWindows();
    static QStringList achievementsAnnounced();

    RecordedSounds sounds;
    std::unique_ptr<w_main> table;
    int linesSeen = 0;
    std::vector<int> stackedOrder;
};

} // namespace gametest
