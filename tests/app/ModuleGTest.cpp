#include "app/g.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An object that writes its name to a list when module g lets it go.
template <class T>
std::shared_ptr<T> named(const char* name, QStringList& released)
{
    return std::shared_ptr<T>(nullptr, [name, &released](T*) { released.append(name); });
}

} // namespace

// The program's end lets the shared objects go in one fixed order, whatever order they
// were made in.
TEST(ModuleG, ReleaseLetsTheSharedObjectsGoInTheirFixedOrder)
{
    QStringList released;
    g::progressionControl = named<progressMonitor>("progressionControl", released);
    g::previousCrib = named<Hand>("previousCrib", released);
    g::previousPlayerHand = named<Hand>("previousPlayerHand", released);
    g::previousOpponentHand = named<Hand>("previousOpponentHand", released);
    g::q = named<QueuedSound>("q", released);
    g::board = named<Hand>("board", released);
    g::crib = named<Hand>("crib", released);
    g::opponentHand = named<Hand>("opponentHand", released);
    g::playerHand = named<Hand>("playerHand", released);
    g::mainLogger = named<Logger>("mainLogger", released);
    g::mainDeck = named<Deck>("mainDeck", released);
    g::r = named<Random>("r", released);
    g::releaseGlobals();
    EXPECT_EQ(released, QStringList({"r", "mainDeck", "mainLogger", "playerHand", "opponentHand", "crib", "board",
                                     "q", "previousOpponentHand", "previousPlayerHand", "previousCrib",
                                     "progressionControl"}));
}

// A run that starts afresh puts every setting back to its start value (the table of
// settings), the profile settings to nothing.
TEST(ModuleG, ARunStartsWithEverySettingAtItsStartValue)
{
    g::sumDesired15 = 20;
    g::sumDesired31lower = 12;
    g::random31 = true;
    g::computerAbility = g::strengthGod;
    g::progressWidth = 400;
    g::playerProfiles = {"Ann"};
    g::restoreStartValues();
    EXPECT_EQ(g::sumDesired15, 15);
    EXPECT_EQ(g::sumDesired31lower, 25);
    EXPECT_FALSE(g::random31);
    EXPECT_EQ(g::computerAbility, g::strengthProfessor);
    EXPECT_EQ(g::progressWidth, 0) << "0 until the settings load: a first start is told by it";
    EXPECT_TRUE(g::playerProfiles.isEmpty());
    EXPECT_TRUE(g::isDefaultGame());
}
