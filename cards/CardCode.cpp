/*
 * Looks up each letter's position in two case-sensitive lookup strings.
 */
#include "cards/CardCode.h"

int cardCodeIndex(const QString& code)
{
    static const QString values = QStringLiteral("a23456789tjqk");
    static const QString suits = QStringLiteral("shdc");
    if (code.size() != 2)
        return 0;
    const qsizetype value = values.indexOf(code.at(0));
    const qsizetype suit = suits.indexOf(code.at(1));
    if (value < 0 || suit < 0)
        return 0;
    // For "th": suit 1 and value 9 give 1*13 + 9 + 1 = 23.
    return int(suit * 13 + value + 1);
}
