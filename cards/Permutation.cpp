/*
 * Clamps k at zero, so a negative k leaves the ordering empty.
 */
#include "cards/Permutation.h"

void Permutation::Initialize(int k)
{
    value.assign(static_cast<std::size_t>(k > 0 ? k : 0), -1);
}
