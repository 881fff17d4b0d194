#pragma once

// Module g: the program's one set of globals, for the game state, the rule settings,
// the display settings, the current profile and the shared objects that start-up
// creates. Every global exists once and is reached as g::name. A header alone: whatever
// it declares, it defines, so that every layer from the card engine up links it.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <type_traits>
#include <variant>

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

// Shared objects, made by makeSharedObjects (table/) and kept for the run, and references
// to objects made elsewhere. They are the members of one holder that is never destroyed
// (platform/NeverDestroyed.h), since the sound queue and the log's window are Qt objects:
// releaseGlobals drops them at the program's end, before the application object, and an
// end through exit() leaves them to the process's. None uses another as it goes, so they
// may go in any order. The program reaches each by its own name, below.
struct SharedObjects {
    std::shared_ptr<Random> r;
    std::shared_ptr<Deck> mainDeck;
    std::shared_ptr<Logger> mainLogger;
    std::shared_ptr<Hand> playerHand;
    std::shared_ptr<Hand> opponentHand;
    std::shared_ptr<Hand> crib;
    std::shared_ptr<Hand> board;
    std::shared_ptr<QueuedSound> q;
    std::shared_ptr<Hand> previousOpponentHand;
    std::shared_ptr<Hand> previousPlayerHand;
    std::shared_ptr<Hand> previousCrib;
    std::shared_ptr<progressMonitor> progressionControl;
    QPointer<w_record> statsWindow;
    QPointer<w_updates> gw_updates;
};
inline constinit NeverDestroyed<SharedObjects> shared;

inline std::shared_ptr<Random>& r = shared.value.r;
inline std::shared_ptr<Deck>& mainDeck = shared.value.mainDeck;
inline std::shared_ptr<Logger>& mainLogger = shared.value.mainLogger;
inline std::shared_ptr<Hand>& playerHand = shared.value.playerHand;
inline std::shared_ptr<Hand>& opponentHand = shared.value.opponentHand;
inline std::shared_ptr<Hand>& crib = shared.value.crib;
inline std::shared_ptr<Hand>& board = shared.value.board;
inline std::shared_ptr<QueuedSound>& q = shared.value.q;
inline std::shared_ptr<Hand>& previousOpponentHand = shared.value.previousOpponentHand;
inline std::shared_ptr<Hand>& previousPlayerHand = shared.value.previousPlayerHand;
inline std::shared_ptr<Hand>& previousCrib = shared.value.previousCrib;
inline std::shared_ptr<progressMonitor>& progressionControl = shared.value.progressionControl;
inline QPointer<w_record>& statsWindow = shared.value.statsWindow;
inline QPointer<w_updates>& gw_updates = shared.value.gw_updates;

// The sound settings, which the sound queue holds as its own (QueuedSound::settings): the
// level (0 off, 1 minimal, 2 full) and the volume. Their start values and the numbers
// offered for them are in the table of settings, below.
struct SoundSettings {
    int soundStatus;
    int volume;
};

// Every value of module g that a run changes: the settings, the profiles and the game
// state. They are one object so that restoreStartValues puts them all back at once; the
// program reaches each by its own name, below (g::state, g::sumDesired15). The settings
// of the file start at the values of the table of settings, below; every other value
// starts at the value written here.
struct Values {
    // Rule settings.
    int sumDesired15;
    int sumDesired31;
    int sumDesired15lower;
    int sumDesired15upper;
    int sumDesired31lower;
    int sumDesired31upper;
    bool random15;
    bool random31;
    bool cardSwap;
    bool pegFlushes;
    int computerAbility;

    // Profiles.
    QString playerProfile;
    QStringList playerProfiles;
    QString opponentProfile;

    // Display and log-window settings.
    int tableBackdrop;
    bool sequence; // the dealt cards sorted by value (docs/design.md)
    bool showSuggest;
    bool showProgress;
    int progressWidth;
    int progressHeight;
    int progressTop;
    int progressLeft;
    int progressFontSize;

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

// How a number of the settings file is taken (a setting's range). Almost every number is
// taken as it stands, also one that no window could have stored (an older or hand-edited
// file): whatever reads it has its own rule for such a value. Two would do harm: a strength
// outside 0-2 leaves the opponent nameless, its choices at no strength and the game
// unrecorded, and a pegging target below the lowest leaves cards that fit no count, so
// that a count ends in a Go point with no card played, again and again, until the game is
// won on Go points alone.
namespace ranges {

inline int any(int number)
{
    return number;
}

inline int knownStrength(int strength)
{
    return strength >= strengthNovice && strength <= strengthGod ? strength : standardStrength;
}

// As the preferences window's Save floors the field.
inline int playablePeggingTarget(int target)
{
    return std::max(target, lowestPeggingTarget);
}

} // namespace ranges

// The two profile settings, which the settings file holds in forms of their own
// (app/Preferences.cpp): g::playerProfile and the list g::playerProfiles.
struct CurrentProfile { };
struct ProfileList { };

// The numbers that a window offers for a setting, from the lowest to the highest: the log
// window's arrows step through its text sizes, the preferences' buttons through the sound
// levels and its slider through the volumes. A number read from the file is taken as the
// setting's range takes it, also outside them.
struct Offered {
    int lowest = std::numeric_limits<int>::min();
    int highest = std::numeric_limits<int>::max();
};

// One setting of the settings file "Zandrel.xml": its element, where its value is kept
// (a number or a flag of module g, a sound setting of g::q, or a profile setting), its
// value at the start of a run, its range, for the log window's place, size and text size
// the value that takes the place of 0 (none stored) once the file is read, and the numbers
// a window offers for it.
struct Setting {
    const char* element;
    std::variant<int Values::*, bool Values::*, int SoundSettings::*, CurrentProfile, ProfileList> place;
    int start = 0;
    int (*range)(int) = ranges::any;
    int zeroStandsFor = 0;
    Offered offered = {};
};

// Every setting, in the order the file is written. The load and the save of the file,
// the start values of a run and the preferences' Defaults read it.
inline constexpr Setting settings[] = {
    {.element = "sub15", .place = &Values::sumDesired15, .start = standardFifteen},
    {.element = "sub31", .place = &Values::sumDesired31, .start = standardPeggingTarget,
     .range = ranges::playablePeggingTarget},
    {.element = "sub15lower", .place = &Values::sumDesired15lower, .start = 13},
    {.element = "sub31lower", .place = &Values::sumDesired31lower, .start = 25,
     .range = ranges::playablePeggingTarget},
    {.element = "sub15upper", .place = &Values::sumDesired15upper, .start = 17},
    {.element = "sub31upper", .place = &Values::sumDesired31upper, .start = 36,
     .range = ranges::playablePeggingTarget},
    {.element = "random15", .place = &Values::random15},
    {.element = "random31", .place = &Values::random31},
    {.element = "swap", .place = &Values::cardSwap},
    {.element = "difficulty", .place = &Values::computerAbility, .start = standardStrength,
     .range = ranges::knownStrength},
    {.element = "soundStatus", .place = &SoundSettings::soundStatus, .start = 2, // full
     .offered = {.lowest = 0, .highest = 2}},
    {.element = "soundVolume", .place = &SoundSettings::volume, .start = 50, // half volume
     .offered = {.lowest = 0, .highest = 100}},
    {.element = "profile", .place = CurrentProfile{}},
    {.element = "profiles", .place = ProfileList{}},
    // The log window's place when the settings give none stands beside the right edge of
    // a table at the screen's top-left corner.
    {.element = "progressWidth", .place = &Values::progressWidth, .zeroStandsFor = 300},
    {.element = "progressHeight", .place = &Values::progressHeight, .zeroStandsFor = 300},
    {.element = "progressTop", .place = &Values::progressTop, .zeroStandsFor = 100},
    {.element = "progressLeft", .place = &Values::progressLeft, .zeroStandsFor = 900},
    {.element = "progressFontSize", .place = &Values::progressFontSize, .zeroStandsFor = 14,
     .offered = {.lowest = 9, .highest = 130}},
    {.element = "pegFlushes", .place = &Values::pegFlushes},
    {.element = "tableBackdrop", .place = &Values::tableBackdrop},
    {.element = "sequence", .place = &Values::sequence},
    {.element = "showSuggest", .place = &Values::showSuggest},
    {.element = "showProgress", .place = &Values::showProgress},
};

// The entry of the setting kept at place (&Values::progressWidth), found as the program
// is compiled.
template <class Place>
consteval const Setting& setting(Place place)
{
    for (const Setting& entry : settings) {
        if (const auto* kept = std::get_if<Place>(&entry.place); kept && *kept == place)
            return entry;
    }
    throw "no setting is kept there";
}

// The start values of the settings that owner keeps (Values or SoundSettings), every
// other member at the value its struct gives it.
template <class Owner>
Owner startValues()
{
    Owner start{};
    for (const Setting& setting : settings) {
        if (const auto* number = std::get_if<int Owner::*>(&setting.place))
            start.**number = setting.start;
        if constexpr (std::is_same_v<Owner, Values>) {
            if (const auto* flag = std::get_if<bool Values::*>(&setting.place))
                start.**flag = setting.start != 0;
        }
    }
    return start;
}

inline Values values = startValues<Values>();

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
    values = startValues<Values>();
    restartRunValues();
}

// Drops every shared object and window reference, then the profile names; the program
// does this once at exit, after the pictures and sounds.
inline void releaseGlobals()
{
    shared.value = SharedObjects{};
    playerProfile.clear();
    playerProfiles.clear();
    opponentProfile.clear();
}

} // namespace g
