// The pegging step machine: whose turn it is, the computer's run of cards, the Go rules,
// the pause at the end of each count and the hand-over to the show.

#include "table/w_main.h"

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Hand.h"
#include "extras/progressMonitor.h"
#include "app/QueuedSound.h"

namespace {

// The states of directPlay's loop: each case picks the next step, and the loop runs until one of
// them sets Stop.
enum class Step {
    Start,
    CheckOpponent,
    CheckPlayer,
    OpponentPlay,
    DidPlayerSayGo,
    DidOpponentSayGo,
    OpponentTakesGo,
    OpponentSaysGo,
    PlayerTakesGo,
    PlayerSaysGo,
    CardsLeft,
    CountHands,
    OpponentWins,
    PlayerWins,
    Stop,
};

// Looks only at positions 1 to 4, the pegging hand, and is true as soon as one of those cards is
// not marked used.
bool hasUnplayed(const Hand& hand)
{
    for (int i = 1; i <= 4; ++i) {
        if (!hand.getCard(i)->getIsUsed())
            return true;
    }
    return false;
}

} // namespace

// Leaves the count waiting for the player, and directPlay(true) resumes at CardsLeft. UpdateBoard
// hides Continue, so this must run after any redraw, as it does in playerPlay and after
// opponentPlay's own UpdateBoard.
void w_main::pauseForContinue()
{
    setPBContinueVisible(true);
    setPBHelpVisible(false);
}

void w_main::directPlay(bool fromContinue)
{
    Step step = Step::Start;
    if (fromContinue) {
        step = Step::CardsLeft;
        setPBHelpVisible(g::showSuggest);
    }
    while (step != Step::Stop) {
        switch (step) {
        case Step::Start:
            // Before any card, the computer plays first when the crib is the player's. After that
            // the turn goes to the side that did not play last: for example, lastCard ==
            // playerSide leads to CheckOpponent.
            if (g::lastCard == g::noSide)
                step = g::yourCrib ? Step::CheckOpponent : Step::CheckPlayer;
            else
                step = g::lastCard == g::playerSide ? Step::CheckOpponent : Step::CheckPlayer;
            break;
        case Step::CheckOpponent:
            step = opponentHasLegalPlay() ? Step::OpponentPlay : Step::DidPlayerSayGo;
            break;
        case Step::CheckPlayer:
            // A player who can play stops the loop to wait for a click; playerPlay then calls
            // directPlay(false).
            step = playerHasLegalPlay() ? Step::Stop : Step::DidOpponentSayGo;
            break;
        case Step::OpponentPlay:
            switch (opponentPlay()) {
            case OpponentGoesOn:
                step = Step::Start;
                break;
            case OpponentReachedTarget:
                pauseForContinue();
                step = Step::Stop;
                break;
            case OpponentWon:
                step = Step::OpponentWins;
                break;
            // OpponentHasNoCard, or any other result, is handled as if the computer could not
            // play.
            default:
                step = Step::DidPlayerSayGo;
                break;
            }
            break;
        case Step::DidPlayerSayGo:
            // If the player has already said Go, the computer takes the point. Otherwise it says
            // Go, which sets lastCard so that Start hands the turn back.
            step = g::playerSaysGo ? Step::OpponentTakesGo : Step::OpponentSaysGo;
            break;
        case Step::DidOpponentSayGo:
            step = g::opponentSaysGo ? Step::PlayerTakesGo : Step::PlayerSaysGo;
            break;
        case Step::OpponentTakesGo:
            if (opponentTakesGo()) {
                step = Step::OpponentWins;
            } else {
                pauseForContinue();
                step = Step::Stop;
            }
            break;
        case Step::OpponentSaysGo:
            opponentSaysGo(opponentCardsLeft());
            step = Step::Start;
            break;
        case Step::PlayerTakesGo:
            if (playerTakesGo()) {
                step = Step::PlayerWins;
            } else {
                pauseForContinue();
                step = Step::Stop;
            }
            break;
        // Trace: the player cannot play and the computer has not said Go, so lastCard becomes
        // playerSide. Start then goes to CheckOpponent, and if the computer cannot play either,
        // DidPlayerSayGo leads to OpponentTakesGo.
        case Step::PlayerSaysGo:
            playerSaysGo();
            step = Step::Start;
            break;
        case Step::CardsLeft:
            // The count ends: its row empties and the count display blanks, while the
            // played cards stay in view until the next redraw (the clearing or the show).
            g::board->Resize(0);
            UpdateBoard();
            // UpdateBoard dispatches on g::state, so the one call under stateClearCount runs
            // hidePlayedRow, and statePegging is restored before the next count. lastCard still
            // names the side that took the Go, so Start gives the lead to the other side.
            if (cardsLeft()) {
                g::state = g::stateClearCount;
                UpdateBoard();
                g::state = g::statePegging;
                step = Step::Start;
            } else {
                step = Step::CountHands;
            }
            break;
        // stateShow must be set before the redraw, which then lays out every hand and the crib for
        // countHands.
        case Step::CountHands:
            g::state = g::stateShow;
            UpdateBoard();
            countHands();
            step = Step::Stop;
            break;
        case Step::OpponentWins:
            opponentWins();
            step = Step::Stop;
            break;
        case Step::PlayerWins:
            playerWins();
            step = Step::Stop;
            break;
        case Step::Stop:
            break;
        }
    }
}

bool w_main::playerHasLegalPlay()
{
    return g::playerHand->hasLegalPlay(*g::board);
}

bool w_main::opponentHasLegalPlay()
{
    return g::opponentHand->hasLegalPlay(*g::board);
}

void w_main::opponentSaysGo(bool hasCards)
{
    // Heard at most once a count, and never from a computer with no card left.
    if (!g::opponentSaysGo) {
        g::opponentSaysGo = true;
        if (hasCards)
            g::q->Stack(sound_Go(), 1);
    }
    // This is set even on a repeated Go, so Start passes the turn to the player.
    g::lastCard = g::computerSide;
}

// Unlike the computer's Go, this has no once-per-count guard and makes no sound.
void w_main::playerSaysGo()
{
    g::playerSaysGo = true;
    g::lastCard = g::playerSide;
}

bool w_main::opponentTakesGo()
{
    return takeGo(Side::computer);
}

bool w_main::playerTakesGo()
{
    return takeGo(Side::player);
}

// The point is pegged before the log line is written, so the line appears even when the point
// wins. Clearing both Go flags starts the next count without one, and lastCard makes the other
// side lead it.
bool w_main::takeGo(Side side)
{
    const bool won = pegPoints(side, 1);
    g::progressionControl->AddProgression(sideName(side) + " takes a point for a Go.");
    g::lastCard = storedSide(side);
    g::playerSaysGo = false;
    g::opponentSaysGo = false;
    return won;
}

bool w_main::cardsLeft() const
{
    return hasUnplayed(*g::playerHand) || hasUnplayed(*g::opponentHand);
}

// Tells opponentSaysGo whether the Go should be heard.
bool w_main::opponentCardsLeft()
{
    return hasUnplayed(*g::opponentHand);
}
