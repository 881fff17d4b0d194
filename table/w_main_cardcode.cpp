#include "table/w_main.h"

// A card code is a value letter and a suit letter, read in the order of the card indices:
// "as" 1, "ks" 13, "ah" 14, "kc" 52.
int w_main::getKeyCodeCardIndex(const QString& code)
{
    static const QString values = QStringLiteral("a23456789tjqk");
    static const QString suits = QStringLiteral("shdc");
    if (code.size() != 2)
        return 0;
    const qsizetype value = values.indexOf(code.at(0));
    const qsizetype suit = suits.indexOf(code.at(1));
    if (value < 0 || suit < 0)
        return 0;
    return int(suit * 13 + value + 1);
}
