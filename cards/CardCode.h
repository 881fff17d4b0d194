#pragma once

#include <QString>

// The card index named by a card code, a value letter and a suit letter read in the order
// of the card indices: "as" 1, "ks" 13, "ah" 14, "kc" 52; 0 for anything else.
int cardCodeIndex(const QString& code);
