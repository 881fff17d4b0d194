#include "table/cardImageWell.h"

#include "app/g.h"
#include "cards/CribbageCard.h"
#include "cards/Deck.h"

namespace {

// The deck position turned as the starter.
constexpr int starterPosition = 13;
// The control index of the deck well in the computer's row.
constexpr int deckWell = 6;

// Puts the card of that index at the starter's position by exchanging it with the card
// there, so the deck still holds every card once. The deck holds no blank (index 0) to
// exchange, so a blank leaves it as it is.
void swapIntoStarter(int cardIndex)
{
    Deck& deck = *g::mainDeck;
    for (int position = 1; position <= deck.getSize(); ++position) {
        if (deck.getCard(position) && deck.getCard(position)->GetIndex() == cardIndex) {
            const auto starter = deck.getCard(starterPosition);
            deck.setCard(starterPosition, deck.getCard(position));
            deck.setCard(position, starter);
            return;
        }
    }
}

} // namespace

cardImageWell::cardImageWell(int index, QWidget* parent)
    : ImageWell(index, parent)
{
    hide();
}

void cardImageWell::setCard(int index)
{
    auto newCard = std::make_shared<CribbageCard>();
    newCard->setCard(index);
    if (index == -1)
        hide();
    setCard(newCard);
}

void cardImageWell::setCard(std::shared_ptr<CribbageCard> newCard)
{
    card = std::move(newCard);
    if (card->GetIndex() >= 0)
        show();
    setPic(card->pic);
}

void cardImageWell::setPic(Picture face)
{
    setImage(std::move(face));
}

bool cardImageWell::Event_MouseDown(int, int)
{
    emit clicked(index());
    return false;
}

void cardImageWell::putInGame(int cardIndex)
{
    setCard(cardIndex);
    if (index() == deckWell)
        swapIntoStarter(card->GetIndex());
    else if (index() >= 0 && index() < deckWell)
        (playerCard ? g::playerHand : g::opponentHand)->setCard(index() + 1, card);
}
