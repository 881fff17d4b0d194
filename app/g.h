#pragma once

// Module g: the program's one set of globals, for the game state, the rule settings,
// the display settings, the current profile and the shared objects that start-up
// creates. Every global exists once and is reached as g::name.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

#include "platform/Random.h"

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

// Shared objects, made by makeSharedObjects (table/) in this order and kept for the run.
inline std::shared_ptr<Random> r;
inline std::shared_ptr<Deck> mainDeck;
inline std::shared_ptr<Logger> mainLogger;
inline std::shared_ptr<Hand> board;
inline std::shared_ptr<Hand> playerHand;
inline std::shared_ptr<Hand> opponentHand;
inline std::shared_ptr<Hand> crib;
inline std::shared_ptr<QueuedSound> q;
inline std::shared_ptr<progressMonitor> progressionControl;

// References to objects made elsewhere.
inline std::shared_ptr<Hand> previousPlayerHand;
inline std::shared_ptr<Hand> previousOpponentHand;
inline std::shared_ptr<Hand> previousCrib;
inline QPointer<w_record> statsWindow;
inline QPointer<w_updates> gw_updates;

// Rule settings.
inline int sumDesired15 = 15;
inline int sumDesired31 = 31;
inline int sumDesired15lower = 13;
inline int sumDesired15upper = 17;
inline int sumDesired31lower = 25;
inline int sumDesired31upper = 36;
inline bool random15 = false;
inline bool random31 = false;
inline bool cardSwap = false;
inline bool pegFlushes = false;
inline int computerAbility = strengthProfessor;

// Profiles.
inline QString playerProfile;
inline QStringList playerProfiles;
inline QString opponentProfile;

// Display and log-window settings.
inline int tableBackdrop = 0;
inline bool sequence = false;
inline bool showSuggest = false;
inline bool showProgress = false;
inline int progressWidth = 0;
inline int progressHeight = 0;
inline int progressTop = 0;
inline int progressLeft = 0;
inline int progressFontSize = 0;
// The log window's place when the settings give none: beside the right edge of a table at
// the screen's top-left corner.
inline constexpr int defaultProgressLeft = 900;
inline constexpr int defaultProgressTop = 100;

// Game state (not saved).
inline int state = stateCribChoice;
inline bool yourCrib = false;
inline bool playerSaysGo = false;
inline bool opponentSaysGo = false;
inline int lastCard = noSide;
inline int handCount = 0;
inline int gameCount = 0;
inline int playerCardToSwap = 0;
inline int previousSumDesired15 = 0;
inline bool cheat = false;
inline bool cheated = false;
inline bool statsWindowOpen = false;
inline bool runningLeopard = false;
// Set once the player has been told that results could not be saved; later failures in
// the run are only logged.
inline bool toldResultsUnsaved = false;

// True when the standard rules are in force: targets 15 and 31, no random targets,
// no card swap, no pegging flushes. The random ranges do not matter.
inline bool isDefaultGame()
{
    return !cardSwap && !random15 && !random31 && sumDesired15 == 15 && sumDesired31 == 31
        && !pegFlushes;
}

// The settings file (app/Preferences.cpp).
void LoadPreferences();
void SavePreferences();

// The current profile's check-value file (app/HashFile.cpp).
void SaveHash(const QString& key, qint32 value);
qint32 LoadHash(const QString& key);
qint32 LoadHash(const QString& key, const QString& profile);
// LoadHash, but no value when the file is there and cannot be read: a value that is not
// known rather than 0, for a caller that must not take a file for unverified on a guess.
std::optional<qint32> ReadHash(const QString& key, const QString& profile);

// Drops every object and text global, in a fixed order; the program does this once at
// exit, after the pictures and sounds (app/g.cpp).
void releaseGlobals();

} // namespace g
