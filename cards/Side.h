#pragma once

#include "app/g.h"

// The two sides at the table. The card engine's choices are asked for a side by name;
// module g keeps the side that played last (g::lastCard) as the number of its own
// convention, which storedSide gives.
enum class Side { player, computer };

// The value of g::lastCard that names the side.
constexpr int storedSide(Side side)
{
    return side == Side::player ? g::playerSide : g::computerSide;
}
