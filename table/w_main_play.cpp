// One pegging card into the count, the player's or the computer's: what it scores, the
// play-by-play lines and sounds of each kind of score, and the pegs.

#include "table/w_main.h"

#include "app/Catalog.h"
#include "app/g.h"
#include "cards/Hand.h"
#include "extras/progressMonitor.h"
#include "app/QueuedSound.h"
#include "table/bevelButtonImageWell.h"

namespace {

void log(const QString& line)
{
    g::progressionControl->AddProgression(line);
}

void queue(const Sound& sound)
{
    g::q->Stack(sound, 2);
}

QString runLine(const QString& who, int run)
{
    return who + " makes run for " + QString::number(run) + " points.";
}

QString flushLine(const QString& who, int flush)
{
    return who + " makes a flush for " + QString::number(flush) + " points.";
}

QString targetLine(const QString& who)
{
    return who + " scores 2 points for arithmetic.";
}

QString pairsLine(const QString& who, int pairs)
{
    return who + " pairs for " + QString::number(pairs) + " points.";
}

} // namespace

void w_main::playerPlay(int position)
{
    const auto card = g::playerHand->getCard(position);
    if (!card)
        return;
    const bool fits = g::board->fits(card->getCribbageValue());
    // A mark shows only the card it means: none stays lit under a card that was not played.
    for (int i = 0; i < 4; ++i)
        bb_player(i)->setValue(false);
    if (card->getIsUsed())
        g::q->Play(sound_click(), 1);
    else if (!fits)
        g::q->Play(sound_toomuch(), 2);
    if (card->getIsUsed() || !fits)
        return;

    g::q->Play(Sound_Dealcard(), 1);
    g::lastCard = g::playerSide;
    card->setIsUsed(true);
    bb_player(position - 1)->setVisible(false);
    g::board->appendCard(card);
    const int count = g::board->cardValueSum();

    const PeggingScore s = g::board->peggingScore();
    if (s.run >= 7)
        fireAchievement("run7");
    if (s.pairs == 12)
        fireAchievement("peg4");
    if (s.flush >= 7)
        fireAchievement("flush7");

    const QString& who = g::playerProfile;
    if (s.run > 0) {
        log(runLine(who, s.run));
        queue(sound_run());
    }
    if (s.flush > 0) {
        log(flushLine(who, s.flush));
        queue(sound_Tovikstar());
    }
    if (s.target > 0) {
        log(targetLine(who));
        queue(sound_Duckhit());
    }
    if (s.pairs > 0) {
        log(pairsLine(who, s.pairs));
        queue(s.pairs == 2 ? sound_pair() : s.pairs == 6 ? sound_pair6() : sound_pair12());
    }

    const bool won = playerScore(s.total(), ScoreKind::pegging);
    ii_playerPeggingTotal += s.total();
    if (won) {
        playerWins();
        return;
    }
    UpdateBoard();
    if (count == g::sumDesired31) {
        pauseForContinue();
        g::opponentSaysGo = false;
    } else {
        directPlay(false);
    }
}

int w_main::opponentPlay()
{
    const int position = g::opponentHand->OptimalPeggingCard(Side::computer);
    // The choice names no card although one fits: the computer goes on as if it could
    // not play, rather than reading a position that holds no card.
    if (position < 1 || position > g::opponentHand->getSize())
        return OpponentHasNoCard;

    const auto card = g::opponentHand->getCard(position);
    g::lastCard = g::computerSide;
    card->setIsUsed(true);
    g::board->appendCard(card);

    const PeggingScore s = g::board->peggingScore();
    const int count = g::board->cardValueSum();
    int result = OpponentGoesOn;
    const QString& who = g::opponentProfile;
    if (s.run > 0) {
        log(runLine(who, s.run));
        queue(Sound_tovik2uhoh());
    }
    if (s.flush > 0) {
        log(flushLine(who, s.flush));
        queue(sound_tovik2uhoh2());
    }
    if (s.target > 0) {
        queue(count == g::sumDesired15 ? sound_Tovikunderground1() : sound_Tovikunderground2());
        log(targetLine(who));
    }
    // The pegging target ends the count whichever sound was heard, also when both
    // targets are the same number.
    // The count ends here, so neither side's Go carries over into the next one.
    if (count == g::sumDesired31) {
        result = OpponentReachedTarget;
        g::playerSaysGo = false;
        g::opponentSaysGo = false;
    }
    if (s.pairs > 0) {
        queue(s.pairs == 2 ? sound_Duckfall() : s.pairs == 6 ? sound_Ducklaugh() : Sound_Tovikunderground3());
        log(pairsLine(who, s.pairs));
    }

    const bool won = opponentScore(s.total(), ScoreKind::pegging);
    ii_opponentPeggingTotal += s.total();
    if (won)
        result = OpponentWon;
    UpdateBoard();
    return result;
}
