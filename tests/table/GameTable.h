#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/QueuedSound.h"
#include "tests/support/DataFiles.h"

class Hand;
class w_main;

namespace gametest {

// The index of a card written as value letter and suit letter: "as" the ace of spades,
// "th" the ten of hearts, "kc" the king of clubs.
int card(const QString& code);

// The shared objects of module g, made fresh as start-up makes them, with the
// generator seeded and the standard rules.
void makeSharedObjects();

// A sound queue that plays nothing and keeps what it was asked, in order, by the
// catalog name of each sound.
class SoundLog : public QueuedSound {
public:
    struct Request {
        QString name;
        int rank;
        bool queued;
    };

    void Stack(Sound sound, int rank) override;
    void Play(Sound sound, int rank) override;

    QStringList queued() const;
    QStringList playedAtOnce() const;
    void clear() { requests.clear(); }

    std::vector<Request> requests;
};

// A main window on a fresh game state: the shared objects of module g made as start-up
// makes them, the generator seeded, sounds recorded, every file in a fresh folder.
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

    // The board: the pegs at these totals.
    void setScores(int player, int opponent);
    int playerTotal() const;
    int opponentTotal() const;

    // Closes every announcement window that the achievements opened.
    static int closeAchievementWindows();
    static QStringList achievementsAnnounced();

    std::unique_ptr<w_main> table;
    std::shared_ptr<SoundLog> sounds;
    int linesSeen = 0;
    std::vector<int> stackedOrder;
};

} // namespace gametest
