// The spine of a game: a new game with its cut for the first crib, the deal, the
// discards to the crib and the turning of the starter.

#include "table/w_main.h"

#include <QLineEdit>

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Deck.h"
#include "cards/Hand.h"
#include "extras/progressMonitor.h"
#include "app/QueuedSound.h"
#include "app/WelcomeLine.h"
#include "records/w_record.h"
#include "table/BoardCanvas.h"
#include "platform/StaticText.h"
#include "platform/ImageWell.h"
#include "table/DigitText.h"
#include "table/cardImageWell.h"
#include "table/bevelButtonImageWell.h"

// Starts a new game. Any outcome line left from the last game stays, with the cut prompt added;
// otherwise the welcome line shows. The first crib is settled here, and pbCutAction later shows
// deck cards 1 and 2 of this same shuffle, so no shuffle may come between them.
void w_main::Reset()
{
    const QString outcome = st_crib->text();
    st_crib->setText(outcome.isEmpty() ? welcomeLine(g::playerProfile) : outcome + cutPrompt(), g::playerProfile);
    g::yourCrib = cutForDeal();
    g::state = g::stateCut;
    // A game begun in cheat mode counts as cheated from its start; toggleCheatMode can only add to
    // this.
    g::cheated = g::cheat;
    st_cheater->setVisible(g::cheat);
    iw_sheep->setVisible(g::cheat);
    ef_keyCode->setVisible(g::cheat);
    setWindowResizable(g::cheat);
    // The first HAND line written by Deal then reads 1.
    g::handCount = 1;
    g::lastCard = g::noSide;
    ++g::gameCount;
    g::progressionControl->AddProgression("*** GAME " + QString::number(g::gameCount) + " ***");
    UpdateBoard();
    // The stats are refreshed only when that window is both flagged open and exists.
    if (g::statsWindowOpen && g::statsWindow)
        g::statsWindow->RefreshStats();
}

// Returns true when the player's cut is lower, which gives the player the first crib. Card 1 is
// the player's cut and card 2 the opponent's, matching the wells pbCutAction fills. For example, a
// player value of 3 against 9 returns true.
bool w_main::cutForDeal()
{
    // Equal cuts are never shown: the deck is shuffled again until the values differ.
    int playerCut = 0;
    int opponentCut = 0;
    do {
        g::mainDeck->Shuffle();
        playerCut = g::mainDeck->getCard(1)->getCardValue();
        opponentCut = g::mainDeck->getCard(2)->getCardValue();
    } while (playerCut == opponentCut);
    return playerCut < opponentCut;
}

// Empties the eight public wells, the six wells of each side and every digit display by passing
// -1, then shows the two cuts in the fifth well of each row.
void w_main::pbCutAction()
{
    st_15->setVisible(false);
    st_31->setVisible(false);
    st_opponentScore->SetDisplay(-1);
    st_playerScore->SetDisplay(-1);
    st_digits->SetDisplay(-1);
    for (int i = 0; i < 8; ++i)
        ciw_public(i)->setCard(-1);
    for (int i = 0; i < 6; ++i) {
        ciw_player(i)->setCard(-1);
        ciw_opponent(i)->setCard(-1);
    }
    ciw_player(4)->setCard(g::mainDeck->getCard(1)->GetIndex());
    ciw_opponent(4)->setCard(g::mainDeck->getCard(2)->GetIndex());
    // The opponent's seventh well is the starter's place; it holds card index 0 until cutCard puts
    // the starter there.
    ciw_opponent(6)->setCard(0);
    st_15sumDesired->SetDisplay(-1);
    st_31sumDesired->SetDisplay(-1);
    st_crib->setText(g::yourCrib ? QString("Congratulations! You get the first crib!")
                                 : g::opponentProfile + " gets the first crib.");
    st_crib->setVisible(true);
    setPBCutVisible(false);
    setPBContinueVisible(true);
    cribbageBoard->reset();
}

// After a cut or either choice, Continue deals. After a show it deals into the crib choice. In any
// other state it resumes play through directPlay(true).
void w_main::pbContinueAction()
{
    switch (g::state) {
    case g::stateCut:
    case g::stateCribChoice:
    case g::stateSwapChoice:
        Deal();
        break;
    case g::stateShow:
        g::state = g::stateCribChoice;
        Deal();
        break;
    default:
        directPlay(true);
        break;
    }
    // The pegs are redrawn whichever branch ran.
    cribbageBoard->redrawPegs();
}

// In the crib choice, Crib sends the marked cards. In the swap choice it makes the swap and moves
// on to the crib choice. In other states it only redraws.
void w_main::pbCribAction()
{
    if (g::state == g::stateCribChoice) {
        sendToCrib();
    } else if (g::state == g::stateSwapChoice) {
        swapCards();
        g::state = g::stateCribChoice;
        UpdateBoard();
    }
    cribbageBoard->redrawPegs();
}

// Cards 1–6 go to the player and 7–12 to the opponent; card 13 stays for the starter, which
// sendToCrib and cutCard read. The board is updated once for the crib choice and again after a
// card swap may turn the state into the swap choice.
void w_main::Deal()
{
    g::mainDeck->Shuffle();
    g::q->Play(sound_Shuffle(), 1);
    g::state = g::stateCribChoice;
    g::playerSaysGo = false;
    g::opponentSaysGo = false;
    g::playerHand->Resize(6);
    g::opponentHand->Resize(6);
    g::crib->Resize(0);
    g::board->Resize(0);
    g::progressionControl->AddProgression("--- HAND " + QString::number(g::handCount) + " ---");
    // For example, i = 1 gives the player deck card 1 and the opponent deck card 7.
    for (int i = 1; i <= 6; ++i) {
        g::playerHand->setCard(i, g::mainDeck->getCard(i));
        g::opponentHand->setCard(i, g::mainDeck->getCard(i + 6));
    }
    if (g::sequence)
        g::playerHand->sortCards();
    // Random targets are drawn again on each deal, between their lower and upper bounds.
    if (g::random15)
        g::sumDesired15 = g::r->InRange(g::sumDesired15lower, g::sumDesired15upper);
    if (g::random31)
        g::sumDesired31 = g::r->InRange(g::sumDesired31lower, g::sumDesired31upper);
    st_15sumDesired->SetDisplay(g::sumDesired15);
    st_31sumDesired->SetDisplay(g::sumDesired31);
    UpdateBoard();
    if (g::cardSwap)
        g::state = g::stateSwapChoice;
    UpdateBoard();
}

void w_main::sendToCrib()
{
    g::crib->Resize(0);
    // Downward, so that removing a card leaves the lower positions where they were.
    for (int i = 6; i >= 1; --i) {
        if (bb_player(i - 1)->value) {
            g::crib->appendCard(g::playerHand->getCard(i));
            g::playerHand->discard(i);
        }
    }
    // The starter is set on the crib before the crib goes to OptimalCribCards, so the crib passed
    // there already holds it and the player's discards.
    g::crib->cutCard = g::mainDeck->getCard(13);
    const auto chosen = g::opponentHand->OptimalCribCards(!g::yourCrib, strengthOf(g::computerAbility), *g::crib);
    for (int k = int(chosen.size()) - 1; k >= 0; --k) {
        // The chosen positions are zero-based; the +1 gives the hand's 1-based position. For
        // example, {1, 4} discards card 5 and then card 2.
        g::crib->appendCard(g::opponentHand->getCard(chosen[k] + 1));
        g::opponentHand->discard(chosen[k] + 1);
    }
    // Pegging totals start from zero for each hand.
    ii_opponentPeggingTotal = 0;
    ii_playerPeggingTotal = 0;
    g::state = g::stateStarter;
    cutCard();
    // A jack that brings the dealer to 121 has ended this game and started the next.
    if (g::state != g::stateStarter)
        return;
    UpdateBoard();
    g::state = g::statePegging;
    directPlay(false);
}

// Shows the starter. A jack (value 11) earns the crib's owner 2 points. The score calls report
// whether those points won the game, and the win is then handled.
void w_main::cutCard()
{
    const auto starter = g::mainDeck->getCard(13);
    ciw_opponent(6)->setCard(starter->GetIndex());
    if (starter->getCardValue() != 11)
        return;
    bool playerWon = false;
    bool opponentWon = false;
    if (g::yourCrib) {
        playerWon = playerScore(2, ScoreKind::pegging);
        g::progressionControl->AddProgression(g::playerProfile + " cuts a jack for 2 points.");
    } else {
        opponentWon = opponentScore(2, ScoreKind::pegging);
        g::progressionControl->AddProgression(g::opponentProfile + " cuts a jack for 2 points.");
    }
    if (playerWon)
        playerWins();
    else if (opponentWon)
        opponentWins();
}
