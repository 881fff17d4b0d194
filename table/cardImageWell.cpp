#include "table/cardImageWell.h"

#include "app/Catalog.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "cards/CribbageCard.h"
#include "cards/Deck.h"
#include "table/bevelButtonImageWell.h"
#include "table/w_main.h"

namespace {

// The deck position turned as the starter.
constexpr int starterPosition = 13;
// The control index of the deck well in the computer's row.
constexpr int deckWell = 6;

// Puts the card of that index at the starter's position by exchanging it with the card
// there, so the deck still holds every card once.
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

void cardImageWell::setPic(Picture picture)
{
    setImage(std::move(picture));
}

bool cardImageWell::Event_MouseDown(int, int)
{
    switch (g::state) {
    case g::stateSwapChoice:
        if (playerCard)
            chooseSwap();
        break;
    case g::stateCribChoice:
        chooseForCrib();
        break;
    case g::statePegging:
        if (playerCard && index() >= 0)
            w_main::instance()->playerPlay(index() + 1);
        break;
    default:
        break;
    }
    return false;
}

// At most one card is marked to be swapped; a second click on it takes the mark away.
void cardImageWell::chooseSwap()
{
    g::playerCardToSwap = index() + 1;
    const bool mark = !w_main::instance()->bb_player(index())->value;
    bevelButtonImageWell::markSwapCard(index(), mark);
}

void cardImageWell::chooseForCrib()
{
    putTypedCard();
    if (!playerCard)
        return;
    auto* indicator = w_main::instance()->bb_player(index());
    if (bevelButtonImageWell::countMarks() < 2)
        indicator->setValue(!indicator->value);
    else
        indicator->setValue(false);
    bevelButtonImageWell::cribChoiceMade();
}

// Cheat mode: "#" and a card code typed before the click put that card in place of the
// one clicked. The typed text stays, so more clicks put the same card in more places.
void cardImageWell::putTypedCard()
{
    const QString& typed = w_main::instance()->codeReceiver;
    if (!g::cheat || typed.size() != 3 || !typed.startsWith(QLatin1Char('#')))
        return;
    const int cardIndex = w_main::instance()->getKeyCodeCardIndex(typed.mid(1, 2));
    if (cardIndex == 0)
        return; // names no card: the click is only a click
    setCard(cardIndex);
    replaceCardInGame();
}

void cardImageWell::replaceCardInGame()
{
    if (index() == deckWell)
        swapIntoStarter(card->GetIndex());
    else if (index() >= 0 && index() < deckWell)
        (playerCard ? g::playerHand : g::opponentHand)->setCard(index() + 1, card);
}
