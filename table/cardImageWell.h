#pragma once

#include <memory>

#include "platform/ImageWell.h"

class CribbageCard;

// A card well of the main window: shows one card and reports a click on it to the table,
// which turns it into the player's choice for the current game state: the card to swap,
// the two cards for the crib (and, in cheat mode, a typed card put in place), or the card
// to play.
class cardImageWell : public ImageWell {
    Q_OBJECT
public:
    explicit cardImageWell(int index, QWidget* parent = nullptr);

    // The card shown: a card of its own, never the very card object of a hand.
    std::shared_ptr<CribbageCard> card;
    // The well shows one of the player's own cards.
    bool playerCard = false;

    bool Event_MouseDown(int x, int y) override;
    // A card well code: -1 hides the well, 0 shows the back, 1-52 a face.
    virtual void setCard(int index);
    // Cheat mode: shows the card of that index and puts it into the game in place of the
    // card that the well stands for: the hand's card at the well's position, or, for the
    // deck well, the starter to be turned.
    void putInGame(int cardIndex);

signals:
    // A click on the well of that index.
    void clicked(int index);

private:
    void setCard(std::shared_ptr<CribbageCard> newCard);
    void setPic(Picture face);
};
