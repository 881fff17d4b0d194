#include "tests/table/GameTable.h"

#include <QApplication>
#include <QLabel>

#include <stdexcept>

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "extras/progressMonitor.h"
#include "extras/w_achievements.h"
#include "platform/MsgBox.h"
#include "table/BoardCanvas.h"
#include "table/w_main.h"

namespace gametest {

namespace {

struct NamedSound {
    const char* name;
    Sound (*accessor)();
};

#define ZANDREL_NAMED_SOUND(name, id) {#name, &name},
const NamedSound namedSounds[] = {ZANDREL_SOUNDS(ZANDREL_NAMED_SOUND)};
#undef ZANDREL_NAMED_SOUND

// Every sound of the catalog exists and is its own object, whatever the test program's
// resources hold, so that a recorded sound always tells which one it was.
class DistinctSounds : public ResourceStore {
public:
    explicit DistinctSounds(std::shared_ptr<ResourceStore> pictures) : pictures(std::move(pictures)) {}
    Picture picture(int id) override { return pictures ? pictures->picture(id) : nullptr; }
    Sound sound(int id) override
    {
        return std::make_shared<SoundClip>(QUrl("test:sound/" + QString::number(id)));
    }

private:
    std::shared_ptr<ResourceStore> pictures;
};

QString nameOf(const Sound& sound)
{
    for (const NamedSound& entry : namedSounds) {
        if (sound && entry.accessor() == sound)
            return entry.name;
    }
    return "(none)";
}

} // namespace

int card(const QString& code)
{
    static const QString values = "a23456789tjqk";
    static const QString suits = "shdc";
    const int value = values.indexOf(code.at(0)) + 1;
    const int suit = suits.indexOf(code.at(1));
    return value + 13 * suit;
}

void SoundLog::Stack(Sound sound, int rank)
{
    requests.push_back({nameOf(sound), rank, true});
}

void SoundLog::Play(Sound sound, int rank)
{
    requests.push_back({nameOf(sound), rank, false});
}

QStringList SoundLog::queued() const
{
    QStringList names;
    for (const Request& r : requests) {
        if (r.queued)
            names << r.name;
    }
    return names;
}

QStringList SoundLog::playedAtOnce() const
{
    QStringList names;
    for (const Request& r : requests) {
        if (!r.queued)
            names << r.name;
    }
    return names;
}

void makeSharedObjects()
{
    g::r = std::make_shared<Random>(20261214u);
    g::mainDeck = std::make_shared<Deck>();
    g::mainDeck->Initialize(1);
    g::board = std::make_shared<Hand>();
    g::playerHand = std::make_shared<Hand>();
    g::opponentHand = std::make_shared<Hand>();
    g::crib = std::make_shared<Hand>();
    for (const auto& hand : {g::board, g::playerHand, g::opponentHand, g::crib})
        hand->Resize(0);
    g::q = std::make_shared<QueuedSound>();
    g::progressionControl = std::make_shared<progressMonitor>();
}

void GameTable::SetUp()
{
    static bool storeInstalled = false;
    if (!storeInstalled) {
        auto previous = ResourceStore::install(nullptr);
        ResourceStore::install(std::make_shared<DistinctSounds>(previous));
        storeInstalled = true;
    }
    testenv::clearDataFiles();
    MsgBox::automate();
    makeSharedObjects();
    sounds = std::make_shared<SoundLog>();
    g::q = sounds;
    g::sumDesired15 = 15;
    g::sumDesired31 = 31;
    g::random15 = g::random31 = g::cardSwap = g::pegFlushes = g::sequence = false;
    g::showSuggest = false;
    g::computerAbility = g::strengthProfessor;
    g::playerProfile = "Tess";
    g::opponentProfile = "The Professor";
    g::state = g::stateCribChoice;
    g::cheat = g::cheated = false;
    g::lastCard = g::noSide;
    g::playerSaysGo = g::opponentSaysGo = false;
    g::gameCount = 0;
    g::tableBackdrop = 0;
    table = std::make_unique<w_main>();
    table->Reset();
    newLines();
    sounds->clear();
}

void GameTable::TearDown()
{
    closeAchievementWindows();
    table.reset();
    g::q.reset();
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
        const auto at = std::find(order.begin(), order.end(), card(code));
        if (at == order.end())
            throw std::invalid_argument("a card stacked twice: " + code.toStdString());
        draws.push_back(int(at - order.begin()) + 1);
        stackedOrder.push_back(*at);
        order.erase(at);
    }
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
        auto c = std::make_shared<CribbageCard>();
        c->setCard(card(code));
        hand->appendCard(c);
    }
}

void GameTable::startPegging(const QStringList& player, const QStringList& opponent,
                             const QString& starter, bool playerDeals)
{
    fill(g::playerHand, player);
    fill(g::opponentHand, opponent);
    auto turned = std::make_shared<CribbageCard>();
    turned->setCard(card(starter));
    g::mainDeck->setCard(13, turned);
    fill(g::crib, {"2s", "3s", "4s", "5s"});
    g::board->Resize(0);
    g::yourCrib = playerDeals;
    g::lastCard = g::noSide;
    g::playerSaysGo = g::opponentSaysGo = false;
    table->ii_playerPeggingTotal = table->ii_opponentPeggingTotal = 0;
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

void GameTable::setScores(int player, int opponent)
{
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
    ids.sort();
    return ids;
}

} // namespace gametest
