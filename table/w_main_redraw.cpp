// The table laid out for the game state: which wells show a face, a back or nothing,
// the indicators, the crib pictures, the message and the buttons.

#include "table/w_main.h"

#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "platform/StaticText.h"
#include "platform/ImageWell.h"
#include "table/DigitText.h"
#include "table/cardImageWell.h"
#include "table/bevelButtonImageWell.h"

namespace {

// Returns the index of the card at a 1-based hand position, the value passed to setCard; a card
// must exist at that position.
int faceOf(const std::shared_ptr<Hand>& hand, int position)
{
    return hand->getCard(position)->GetIndex();
}

// The computer's card as the player may see it: face up only in cheat mode.
int hiddenFaceOf(const std::shared_ptr<Hand>& hand, int position)
{
    // The well gets 0 instead of the index, whatever the card is.
    return g::cheat ? faceOf(hand, position) : 0;
}

// The target indicators appear only for a non-standard or random sum: a standard fifteen with
// random15 off keeps st_15sumDesired hidden.
bool showsFifteens()
{
    return g::sumDesired15 != g::standardFifteen || g::random15;
}

bool showsPeggingTarget()
{
    return g::sumDesired31 != g::standardPeggingTarget || g::random31;
}

} // namespace

void w_main::UpdateBoard()
{
    // These resets run before every state's redraw, so Continue is shown only by redrawShow or by
    // a pauseForContinue called after this.
    setPBContinueVisible(false);
    st_15sumDesired->setVisible(showsFifteens());
    st_31sumDesired->setVisible(showsPeggingTarget());
    setPBCutDefault(false);
    switch (g::state) {
    case g::stateCut:
        redrawCut();
        break;
    case g::stateCribChoice:
        redrawCribChoice();
        break;
    case g::stateStarter:
        redrawStarter();
        break;
    case g::statePegging:
        redrawPegging();
        break;
    case g::stateShow:
        redrawShow();
        break;
    // Clearing a count only empties the played row and hides the message; every other well keeps
    // what it showed.
    case g::stateClearCount:
        hidePlayedRow();
        st_crib->setVisible(false);
        break;
    case g::stateSwapChoice:
        redrawSwapChoice();
        break;
    // Any other state gets only the common resets above.
    default:
        break;
    }
}

// A count holds at most eight cards, four from each side; -1 is what the redraws give a well with
// no card.
void w_main::hidePlayedRow()
{
    for (int i = 0; i < 8; ++i)
        ciw_public(i)->setCard(-1);
}

void w_main::redrawCut()
{
    iw_opponentCrib->setVisible(false);
    iw_playerCrib->setVisible(false);
    for (int i = 0; i < 6; ++i)
        bb_player(i)->setVisible(false);
    setPBCribVisible(false);
    setPBContinueVisible(false);
    setPBCutVisible(true);
    setPBCutDefault(true);
    st_crib->setVisible(true);
    setPBHelpVisible(false);
}

void w_main::redrawCribChoice()
{
    st_15->setVisible(showsFifteens());
    st_31->setVisible(showsPeggingTarget());
    st_15sumDesired->setVisible(showsFifteens());
    st_31sumDesired->setVisible(showsPeggingTarget());
    // The seventh opponent well shows position 13 of g::mainDeck, under the same cheat rule as the
    // computer's hand.
    ciw_opponent(6)->setCard(hiddenFaceOf(g::mainDeck, 13));
    iw_opponentCrib->setVisible(false);
    iw_playerCrib->setVisible(false);
    setPBHelpVisible(g::showSuggest);
    setPBCribCaption("Crib");
    // -1 is the value redrawPegging gives a count of 0.
    st_opponentScore->SetDisplay(-1);
    st_playerScore->SetDisplay(-1);
    st_digits->SetDisplay(-1);
    // Both six-card hands are drawn, hand position i into well i - 1.
    for (int i = 1; i <= 6; ++i)
        ciw_player(i - 1)->setCard(faceOf(g::playerHand, i));
    for (int i = 1; i <= 6; ++i)
        ciw_opponent(i - 1)->setCard(hiddenFaceOf(g::opponentHand, i));
    for (int i = 0; i < 6; ++i) {
        bb_player(i)->setVisible(true);
        bb_player(i)->setValue(false);
    }
    hidePlayedRow();
    setPBCribVisible(true);
    setPBCribEnabled(false);
    st_crib->setText(g::yourCrib ? QString("Select cards for your crib.")
                                 : "Select cards for " + g::opponentProfile + "'s crib.");
    st_crib->setVisible(true);
}

void w_main::redrawStarter()
{
    st_digits->SetDisplay(-1);
    st_crib->setVisible(false);
    setPBCribVisible(false);
    setPBHelpVisible(g::showSuggest);
    for (int i = 0; i < 6; ++i)
        bb_player(i)->setValue(false);
    hidePlayedRow();
    // The hands now hold four cards: positions 1 to 4 go to wells 0 to 3, and wells 4 and 5 are
    // emptied. Without cheat mode, the computer's first four wells keep the 0 drawn at the crib
    // choice.
    for (int i = 1; i <= 4; ++i)
        ciw_player(i - 1)->setCard(faceOf(g::playerHand, i));
    ciw_player(4)->setCard(-1);
    ciw_player(5)->setCard(-1);
    if (g::cheat) {
        for (int i = 1; i <= 4; ++i)
            ciw_opponent(i - 1)->setCard(faceOf(g::opponentHand, i));
    }
    ciw_opponent(4)->setCard(-1);
    ciw_opponent(5)->setCard(-1);
    iw_playerCrib->setVisible(g::yourCrib);
    iw_opponentCrib->setVisible(!g::yourCrib);
    // The starter's redraw is where each hand's pegging begins with every card unplayed.
    for (int i = 1; i <= 4; ++i) {
        g::playerHand->getCard(i)->setIsUsed(false);
        g::opponentHand->getCard(i)->setIsUsed(false);
    }
    // Only the four buttons under the remaining cards stay visible.
    bb_player(4)->setVisible(false);
    bb_player(5)->setVisible(false);
}

void w_main::redrawPegging()
{
    const int count = g::board->cardValueSum();
    st_digits->SetDisplay(count == 0 ? -1 : count);
    st_crib->setVisible(false);
    setPBHelpVisible(g::showSuggest);
    // Only the newest card of the count is drawn, board position n into well n - 1 (the third card
    // goes into well 2). Earlier wells keep what past redraws gave them, so each play needs its
    // own redraw.
    const int n = g::board->getSize();
    if (n >= 1 && n <= 8)
        ciw_public(n - 1)->setCard(faceOf(g::board, n));
    for (int i = 1; i <= 4; ++i) {
        if (g::opponentHand->getCard(i)->getIsUsed())
            ciw_opponent(i - 1)->setCard(-1);
        else
            ciw_opponent(i - 1)->setCard(hiddenFaceOf(g::opponentHand, i));
    }
    // The player's unplayed cards are not redrawn; they keep the faces set by the starter's
    // redraw.
    for (int i = 1; i <= 4; ++i) {
        if (g::playerHand->getCard(i)->getIsUsed())
            ciw_player(i - 1)->setCard(-1);
    }
}

void w_main::redrawShow()
{
    setPBHelpVisible(false);
    // At the show the computer's hand is face up whatever the cheat mode. The played row gives its
    // first four wells to the crib's cards and empties the other four.
    for (int i = 1; i <= 4; ++i) {
        ciw_player(i - 1)->setCard(faceOf(g::playerHand, i));
        ciw_opponent(i - 1)->setCard(faceOf(g::opponentHand, i));
        ciw_public(i - 1)->setCard(faceOf(g::crib, i));
        ciw_public(i + 3)->setCard(-1);
    }
    st_crib->setVisible(false);
    // Continue is shown here, after the common reset in UpdateBoard has hidden it.
    setPBContinueVisible(true);
    iw_playerCrib->setVisible(false);
    iw_opponentCrib->setVisible(false);
}

void w_main::redrawSwapChoice()
{
    setPBCribCaption("Swap");
    setPBHelpVisible(false);
    const QString whose = g::yourCrib ? QString("It will be your crib.")
                                      : "It will be " + g::opponentProfile + "'s crib.";
    // The message is two lines split by \r: which card to swap, then whose crib comes next.
    st_crib->setText("Select a card to swap with " + g::opponentProfile + ".\r" + whose);
}
