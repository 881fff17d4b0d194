/*
 * Face values above 10 count as 10 through std::min; the used flag is a plain field.
 */
#include "cards/CribbageCard.h"

#include <algorithm>

int CribbageCard::getCribbageValue() const
{
    return std::min(getCardValue(), 10);
}

void CribbageCard::setIsUsed(bool used)
{
    isUsed = used;
}

bool CribbageCard::getIsUsed() const
{
    return isUsed;
}
