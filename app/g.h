#pragma once

// Module g: the program's one set of globals, for the game state, the rule settings,
// the display settings, the current profile and the shared objects that start-up
// creates. Every global exists once and is reached as g::name. A header alone: whatever
// it declares, it defines, so that every layer from the card engine up links it.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "platform/NeverDestroyed.h"
#include "platform/Random.h"
#include "platform/RunValue.h"

class Deck;
class Hand;
class Logger;
class QueuedSound;
class progressMonitor;
class w_record;
class w_updates;

namespace g {

// The values of g::state: what the table waits for.
inline constexpr int stateCut = 0;        // the cut for the first crib, then Continue
inline constexpr int stateCribChoice = 1; // two cards for the crib
inline constexpr int stateStarter = 2;    // one redraw: the crib laid away, the starter turned
inline constexpr int statePegging = 3;
inline constexpr int stateShow = 4;
inline constexpr int stateClearCount = 5; // one redraw: the played cards cleared between counts
inline constexpr int stateSwapChoice = 6; // one card to swap (card-swap variant)

// The values of g::lastCard: the side that played, said Go or took a Go point last.
inline constexpr int noSide = 0;
inline constexpr int playerSide = 1;
inline constexpr int computerSide = 2;

// The values of g::computerAbility.
inline constexpr int strengthNovice = 0;    // "Novice Nelly": the most points at once
inline constexpr int strengthProfessor = 1; // "The Professor": weighs every reply
inline constexpr int strengthGod = 2;       // "God": reads the other side's cards

// The computer opponent of each strength, by the name the player sees and the records keep.
inline constexpr std::array<const char*, 3> opponentNames = {"Novice Nelly", "The Professor", "God"};

// The standard rules: what a first start plays, what the preferences' Defaults puts back,
// and the games the records keep apart from those under other rules. The variants (random
// targets, the card swap, pegging flushes) are off in them.
inline constexpr int standardFifteen = 15;
inline constexpr int standardPeggingTarget = 31;
inline constexpr int standardStrength = strengthProfessor;

// The lowest pegging target: every card counts at most 10, so each count takes a card.
inline constexpr int lowestPeggingTarget = 10;

// Shared objects, made by makeSharedObjects (table/) in this order and kept for the run,
// and references to objects made elsewhere. They are the members of one holder that is
// never destroyed (platform/NeverDestroyed.h), since the sound queue and the log's window
// are Qt objects: releaseGlobals drops them at the program's end, and an end through
// exit() leaves them to the process's. The program reaches each by its own name, below.
struct SharedObjects {
    std::shared_ptr<Random> r;
    std::shared_ptr<Deck> mainDeck;
    std::shared_ptr<Logger> mainLogger;
    std::shared_ptr<Hand> board;
    std::shared_ptr<Hand> playerHand;
    std::shared_ptr<Hand> opponentHand;
    std::shared_ptr<Hand> crib;
    std::shared_ptr<QueuedSound> q;
    std::shared_ptr<progressMonitor> progressionControl;

    std::shared_ptr<Hand> previousPlayerHand;
    std::shared_ptr<Hand> previousOpponentHand;
    std::shared_ptr<Hand> previousCrib;
    QPointer<w_record> statsWindow;
    QPointer<w_updates> gw_updates;
};
inline constinit NeverDestroyed<SharedObjects> shared;

inline std::shared_ptr<Random>& r = shared.value.r;
inline std::shared_ptr<Deck>& mainDeck = shared.value.mainDeck;
inline std::shared_ptr<Logger>& mainLogger = shared.value.mainLogger;
inline std::shared_ptr<Hand>& board = shared.value.board;
inline std::shared_ptr<Hand>& playerHand = shared.value.playerHand;
inline std::shared_ptr<Hand>& opponentHand = shared.value.opponentHand;
inline std::shared_ptr<Hand>& crib = shared.value.crib;
inline std::shared_ptr<QueuedSound>& q = shared.value.q;
inline std::shared_ptr<progressMonitor>& progressionControl = shared.value.progressionControl;
inline std::shared_ptr<Hand>& previousPlayerHand = shared.value.previousPlayerHand;
inline std::shared_ptr<Hand>& previousOpponentHand = shared.value.previousOpponentHand;
inline std::shared_ptr<Hand>& previousCrib = shared.value.previousCrib;
inline QPointer<w_record>& statsWindow = shared.value.statsWindow;
inline QPointer<w_updates>& gw_updates = shared.value.gw_updates;

// Every value of module g that a run changes, at its start value: the settings before the
// settings file is read, the profiles and the game state. They are one object so that
// restoreStartValues puts them all back at once from the start values written here alone;
// the program reaches each by its own name, below (g::state, g::sumDesired15).
struct Values {
    // Rule settings.
    int sumDesired15 = standardFifteen;
    int sumDesired31 = standardPeggingTarget;
    int sumDesired15lower = 13;
    int sumDesired15upper = 17;
    int sumDesired31lower = 25;
    int sumDesired31upper = 36;
    bool random15 = false;
    bool random31 = false;
    bool cardSwap = false;
    bool pegFlushes = false;
    int computerAbility = standardStrength;

    // Profiles.
    QString playerProfile;
    QStringList playerProfiles;
    QString opponentProfile;

    // Display and log-window settings.
    int tableBackdrop = 0;
    bool sequence = false; // the dealt cards sorted by value (docs/design.md)
    bool showSuggest = false;
    bool showProgress = false;
    int progressWidth = 0;
    int progressHeight = 0;
    int progressTop = 0;
    int progressLeft = 0;
    int progressFontSize = 0;

    // Game state (not saved).
    int state = stateCribChoice;
    bool yourCrib = false;
    bool playerSaysGo = false;
    bool opponentSaysGo = false;
    int lastCard = noSide;
    int handCount = 0;
    int gameCount = 0;
    int playerCardToSwap = 0;
    int previousSumDesired15 = 0;
    bool cheat = false;
    bool cheated = false;
    bool statsWindowOpen = false;
    // True on the system this build supports: the second dot-separated field of the
    // operating system's version text, read as a number, is greater than 4 (10.5, named
    // Leopard, and later; SystemInfo reports "10.5" here). Set once at start-up, from
    // Cribbage::checkVersion. False, on an older system, makes start-up show the update
    // window, which offers the build for the older system instead of checking for a new
    // one, and the program then ends without opening the table; so every later reader
    // (the table choosing the suggest button or its bevel twin, the update window choosing
    // which build to fetch) sees true in a run that plays.
    bool runningLeopard = false;
    // Set once the player has been told that results could not be saved; later failures in
    // the run are only logged.
    bool toldResultsUnsaved = false;
};
inline Values values;

// The log window's place when the settings give none: beside the right edge of a table at
// the screen's top-left corner.
inline constexpr int defaultProgressLeft = 900;
inline constexpr int defaultProgressTop = 100;

inline int& sumDesired15 = values.sumDesired15;
inline int& sumDesired31 = values.sumDesired31;
inline int& sumDesired15lower = values.sumDesired15lower;
inline int& sumDesired15upper = values.sumDesired15upper;
inline int& sumDesired31lower = values.sumDesired31lower;
inline int& sumDesired31upper = values.sumDesired31upper;
inline bool& random15 = values.random15;
inline bool& random31 = values.random31;
inline bool& cardSwap = values.cardSwap;
inline bool& pegFlushes = values.pegFlushes;
inline int& computerAbility = values.computerAbility;
inline QString& playerProfile = values.playerProfile;
inline QStringList& playerProfiles = values.playerProfiles;
inline QString& opponentProfile = values.opponentProfile;
inline int& tableBackdrop = values.tableBackdrop;
inline bool& sequence = values.sequence;
inline bool& showSuggest = values.showSuggest;
inline bool& showProgress = values.showProgress;
inline int& progressWidth = values.progressWidth;
inline int& progressHeight = values.progressHeight;
inline int& progressTop = values.progressTop;
inline int& progressLeft = values.progressLeft;
inline int& progressFontSize = values.progressFontSize;
inline int& state = values.state;
inline bool& yourCrib = values.yourCrib;
inline bool& playerSaysGo = values.playerSaysGo;
inline bool& opponentSaysGo = values.opponentSaysGo;
inline int& lastCard = values.lastCard;
inline int& handCount = values.handCount;
inline int& gameCount = values.gameCount;
inline int& playerCardToSwap = values.playerCardToSwap;
inline int& previousSumDesired15 = values.previousSumDesired15;
inline bool& cheat = values.cheat;
inline bool& cheated = values.cheated;
inline bool& statsWindowOpen = values.statsWindowOpen;
inline bool& runningLeopard = values.runningLeopard;
inline bool& toldResultsUnsaved = values.toldResultsUnsaved;

// True when the standard rules are in force: targets 15 and 31, no random targets,
// no card swap, no pegging flushes. The random ranges do not matter.
inline bool isDefaultGame()
{
    return !cardSwap && !random15 && !random31 && sumDesired15 == standardFifteen
        && sumDesired31 == standardPeggingTarget && !pegFlushes;
}

// Puts every value of the run back to its start value, module g's and each RunValue of
// the layers (platform/RunValue.h), and leaves the shared objects as they are, for a run
// that starts afresh within the process (each test does).
inline void restoreStartValues()
{
    values = Values{};
    restartRunValues();
}

// Drops every shared object and window reference and the profile names, in a fixed
// order; the program does this once at exit, after the pictures and sounds.
inline void releaseGlobals()
{
    r.reset();
    mainDeck.reset();
    mainLogger.reset();
    playerHand.reset();
    opponentHand.reset();
    crib.reset();
    board.reset();
    q.reset();
    previousOpponentHand.reset();
    previousPlayerHand.reset();
    previousCrib.reset();
    playerProfile.clear();
    playerProfiles.clear();
    opponentProfile.clear();
    progressionControl.reset();
    statsWindow.clear();
    gw_updates.clear();
}

} // namespace g
