/*
 * Implements the gametest fixture. SetUp builds each test's window from freshly reset globals, a
 * seeded generator and recorded sounds. It then begins the first game and clears the log and the
 * sounds, so each test sees only what it causes. stackDeck controls the next shuffle by scripting
 * the generator's draws from the current or pending deck order. The other helpers write hands,
 * wells, indicators and the board directly, and read them back as bit masks, scores or
 * announcement ids.
 */
#include "tests/table/GameTable.h"

#include <QApplication>
#include <QLabel>

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "extras/progressMonitor.h"
#include "extras/w_achievements.h"
#include "platform/MsgBox.h"
#include "table/SharedObjects.h"
#include "table/BoardCanvas.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"
#include "table/w_main.h"
#include "tests/support/FreshGlobals.h"

namespace gametest {

// Maps a row and index to its control. Row::deck always returns the computer's well 6 and ignores
// the index. A row outside the enum returns nullptr.
ImageWell* control(const w_main& table, Row row, int index)
{
    switch (row) {
    case Row::player:
        return table.ciw_player(index);
    case Row::opponent:
        return table.ciw_opponent(index);
    case Row::deck:
        return table.ciw_opponent(6);
    case Row::pub:
        return table.ciw_public(index);
    case Row::indicator:
        return table.bb_player(index);
    }
    return nullptr;
}

void makeSharedObjects()
{
    ::makeSharedObjects(std::make_shared<Random>(20261214u), std::make_shared<QueuedSound>());
}

void GameTable::SetUp()
{
    // The old window is destroyed before the globals are reset, so when SetUp runs again within a
    // test the new window is the only one.
    table.reset(); // the new window must be the only one
    testenv::resetGlobals();
    testenv::clearDataFiles();
    MsgBox::automate();
    makeSharedObjects();
    sounds.listen();
    g::playerProfile = "Tess";
    g::opponentProfile = "The Professor";
    table = std::make_unique<w_main>();
    // Reset begins the first game. newLines then moves linesSeen past every line written so far,
    // and the sounds are cleared, so the test starts with an empty log and no recorded sounds.
    table->Reset();
    linesSeen = 0;
    newLines();
    sounds->clear();
}

void GameTable::TearDown()
{
    closeAchievementWindows();
    table.reset();
    testenv::resetGlobals();
}

QStringList GameTable::newLines()
{
    const QStringList all = g::progressionControl->is_progression;
    const QStringList fresh = all.mid(linesSeen);
    linesSeen = int(all.size());
    return fresh;
}

void GameTable::stackDeck(const QStringList& cards, bool afterPending)
{
    // With afterPending, the order starts from the one the previous stack produced. Without it,
    // the order starts from the deck's current cards, at positions 1 to getSize.
    std::vector<int> order = stackedOrder;
    if (!afterPending) {
        order.clear();
        for (int i = 1; i <= g::mainDeck->getSize(); ++i)
            order.push_back(g::mainDeck->getCard(i)->GetIndex());
    }
    // Each draw picks a position among the cards not yet placed.
    std::vector<int> draws;
    stackedOrder.clear();
    for (const QString& code : cards) {
        const auto at = std::find(order.begin(), order.end(), indexOf(code));
        // A code that is absent from the remaining order, whether placed earlier in this call or
        // not in the deck at all, throws.
        if (at == order.end())
            throw std::invalid_argument("a card stacked twice: " + code.toStdString());
        draws.push_back(int(at - order.begin()) + 1);
        stackedOrder.push_back(*at);
        order.erase(at);
    }
    // Each remaining card takes draw 1 and keeps its order. For example, with order A B C D and
    // cards C then A, the draws are 3, 1, 1, 1 and stackedOrder becomes C A B D.
    for (int rest : order) {
        draws.push_back(1);
        stackedOrder.push_back(rest);
    }
    g::r->script(draws);
}

void GameTable::fill(const std::shared_ptr<Hand>& hand, const QStringList& cards)
{
    hand->Resize(0);
    for (const QString& code : cards) {
        // Each code becomes a new CribbageCard, so the hand's cards are separate objects from the
        // deck's cards.
        auto c = std::make_shared<CribbageCard>();
        c->setCard(indexOf(code));
        hand->appendCard(c);
    }
}

void GameTable::startPegging(const QStringList& player, const QStringList& opponent,
                             const QString& starter, bool playerDeals)
{
    fill(g::playerHand, player);
    fill(g::opponentHand, opponent);
    auto turned = std::make_shared<CribbageCard>();
    turned->setCard(indexOf(starter));
    // The starter goes in at deck position 13, and the crib gets four fixed spades.
    g::mainDeck->setCard(13, turned);
    fill(g::crib, {"2s", "3s", "4s", "5s"});
    g::board->Resize(0);
    g::yourCrib = playerDeals;
    g::lastCard = g::noSide;
    g::playerSaysGo = g::opponentSaysGo = false;
    table->ii_playerPeggingTotal = table->ii_opponentPeggingTotal = 0;
    // UpdateBoard runs in stateStarter so the table is drawn as the turn of the starter leaves it.
    // Only then does the state switch to pegging and directPlay(false) start the play.
    g::state = g::stateStarter;
    table->UpdateBoard();
    g::state = g::statePegging;
    table->directPlay(false);
}

void GameTable::markPlayed(const std::shared_ptr<Hand>& hand, std::initializer_list<int> positions)
{
    for (int position : positions)
        hand->getCard(position)->setIsUsed(true);
}

void GameTable::dealSix()
{
    fill(g::playerHand, {"as", "2h", "3d", "4c", "5s", "6h"});
    fill(g::opponentHand, {"7d", "8c", "9s", "th", "jd", "qc"});
    g::mainDeck->Initialize(1);
    for (int i = 0; i < 6; ++i) {
        // Hand positions are 1-based and wells are 0-based. The computer's wells, the deck well
        // and all 8 public wells are set to card 0.
        table->ciw_player(i)->setCard(g::playerHand->getCard(i + 1)->GetIndex());
        table->ciw_opponent(i)->setCard(0);
        table->bb_player(i)->show();
        table->bb_player(i)->setValue(false);
    }
    table->ciw_opponent(6)->setCard(0);
    for (int i = 0; i < 8; ++i)
        table->ciw_public(i)->setCard(0);
    sounds->clear();
}

// Bit i is set when indicator i is on. For example, indicators 0 and 2 on give 0b101.
unsigned GameTable::marks() const
{
    unsigned on = 0;
    for (int i = 0; i < 6; ++i)
        on |= table->bb_player(i)->value ? 1u << i : 0u;
    return on;
}

void GameTable::setMarks(unsigned on)
{
    for (int i = 0; i < 6; ++i)
        table->bb_player(i)->setValue(on & (1u << i));
}

bool GameTable::picturesMatchMarks() const
{
    for (int i = 0; i < 6; ++i) {
        // An indicator that is on must show bb_true(), and one that is off must show BB_false().
        if (table->bb_player(i)->image() != (table->bb_player(i)->value ? bb_true() : BB_false()))
            return false;
    }
    return true;
}

std::vector<SoundRecorder::Request> GameTable::clicks(int n)
{
    // Returns n identical requests for the click sound, ready to compare with sounds->requests.
    return SoundRecorder::times(n, {sound_click(), 1, false});
}

void GameTable::setScores(int player, int opponent)
{
    // The board is reset and then raised to the given totals. Sounds are cleared afterwards, so
    // later checks see no requests from this setup.
    table->cribbageBoard->reset();
    table->cribbageBoard->incrementPlayerScore(player);
    table->cribbageBoard->incrementOpponentScore(opponent);
    sounds->clear();
}

int GameTable::playerTotal() const
{
    return table->cribbageBoard->playerScore;
}

int GameTable::opponentTotal() const
{
    return table->cribbageBoard->opponentScore;
}

int GameTable::closeAchievementWindows()
{
    int closed = 0;
    // Deletes every top-level w_main announcement window of type w_achievements and returns how
    // many it closed.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<w_achievements*>(widget)) {
            delete window;
            ++closed;
        }
    }
    return closed;
}

QStringList GameTable::achievementsAnnounced()
{
    QStringList ids;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<w_achievements*>(widget))
            ids << window->announced;
    }
    // The ids are sorted, so the order of the windows does not affect the result.
    ids.sort();
    return ids;
}

} // namespace gametest
