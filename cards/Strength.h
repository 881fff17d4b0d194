#pragma once

#include "app/g.h"

// How far the computer's choices look ahead. Module g, the settings file and the records
// keep it as the number g::computerAbility, whose values the three names take over.
enum class Strength {
    novice = g::strengthNovice,       // "Novice Nelly": the most points at once
    professor = g::strengthProfessor, // "The Professor": weighs every reply
    god = g::strengthGod,             // "God": reads the other side's cards
};

// The strength that a stored g::computerAbility names; the engine and the table read the
// number through this alone. A number outside the three (a settings file edited by hand)
// stays what it is, and each choice goes on treating it as it always has: the discard
// choice values every split alike and lays away hand positions 5 and 6, the pegging
// choice takes the most points at once.
constexpr Strength strengthOf(int stored)
{
    return static_cast<Strength>(stored);
}
