#pragma once

#include <memory>

#include "platform/ImageWell.h"

class CribbageCard;

// A card well of the main window: shows one card and turns a click on it into the
// player's choice for the current game state.
class cardImageWell : public ImageWell {
    Q_OBJECT
public:
    explicit cardImageWell(int index, QWidget* parent = nullptr);

    // The card shown: a card of its own, never the very card object of a hand.
    std::shared_ptr<CribbageCard> card;
    // The well shows one of the player's own cards.
    bool playerCard = false;
};
