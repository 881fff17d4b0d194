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

// One kind of score: its play-by-play line and its sound. The line comes first, but the
// computer's arithmetic and pairs are heard as they are written: their sound is queued
// before the line.
void announce(const QString& line, const Sound& sound, bool soundFirst = false)
{
    if (soundFirst)
        g::q->Stack(sound, 2);
    g::progressionControl->AddProgression(line);
    if (!soundFirst)
        g::q->Stack(sound, 2);
}

Sound runSound(Side side)
{
    return side == Side::player ? sound_run() : Sound_tovik2uhoh();
}

Sound flushSound(Side side)
{
    return side == Side::player ? sound_Tovikstar() : sound_tovik2uhoh2();
}

// The computer's tells the fifteens from the pegging target.
Sound targetSound(Side side, int count)
{
    if (side == Side::player)
        return sound_Duckhit();
    return count == g::sumDesired15 ? sound_Tovikunderground1() : sound_Tovikunderground2();
}

// For a pair, three and four of a kind.
Sound pairsSound(Side side, int pairs)
{
    if (side == Side::player)
        return pairs == 2 ? sound_pair() : pairs == 6 ? sound_pair6() : sound_pair12();
    return pairs == 2 ? sound_Duckfall() : pairs == 6 ? sound_Ducklaugh() : Sound_Tovikunderground3();
}

} // namespace

const QString& w_main::sideName(Side side)
{
    return side == Side::player ? g::playerProfile : g::opponentProfile;
}

PeggingScore w_main::layOnCount(Side side, const CardPtr& card)
{
    g::lastCard = storedSide(side);
    card->setIsUsed(true);
    g::board->appendCard(card);
    const PeggingScore s = g::board->peggingScore();
    const int count = g::board->cardValueSum();

    if (side == Side::player) {
        if (s.run >= 7)
            fireAchievement("run7");
        if (s.pairs == 12)
            fireAchievement("peg4");
        if (s.flush >= 7)
            fireAchievement("flush7");
    }

    const QString& who = sideName(side);
    const bool computer = side == Side::computer;
    if (s.run > 0)
        announce(who + " makes run for " + QString::number(s.run) + " points.", runSound(side));
    if (s.flush > 0)
        announce(who + " makes a flush for " + QString::number(s.flush) + " points.", flushSound(side));
    if (s.target > 0)
        announce(who + " scores 2 points for arithmetic.", targetSound(side, count), computer);
    if (s.pairs > 0)
        announce(who + " pairs for " + QString::number(s.pairs) + " points.", pairsSound(side, s.pairs), computer);
    return s;
}

bool w_main::pegPoints(Side side, int points)
{
    const bool player = side == Side::player;
    const bool won = player ? playerScore(points, ScoreKind::pegging) : opponentScore(points, ScoreKind::pegging);
    (player ? ii_playerPeggingTotal : ii_opponentPeggingTotal) += points;
    return won;
}

void w_main::playerPlay(int position)
{
    const auto card = g::playerHand->getCard(position);
    if (!card)
        return;
    const bool fits = g::board->fits(card->getCribbageValue());
    // Every choice of a card puts the four marks out, but only as values: their pictures
    // stay, so a hint's mark stays in view beside the card played.
    for (int i = 0; i < 4; ++i)
        bb_player(i)->value = false;
    if (card->getIsUsed())
        g::q->Play(sound_click(), 1);
    else if (!fits)
        g::q->Play(sound_toomuch(), 2);
    if (card->getIsUsed() || !fits)
        return;

    g::q->Play(Sound_Dealcard(), 1);
    bb_player(position - 1)->setVisible(false);
    const PeggingScore s = layOnCount(Side::player, card);
    if (pegPoints(Side::player, s.total())) {
        playerWins();
        return;
    }
    UpdateBoard();
    if (g::board->cardValueSum() == g::sumDesired31) {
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

    const PeggingScore s = layOnCount(Side::computer, g::opponentHand->getCard(position));
    int result = OpponentGoesOn;
    // The computer's card on the pegging target ends the count, and neither side's Go
    // carries over into the next one. Where both targets are the same number, its card
    // there counts as the fifteens: the count goes on, and with nothing left to fit, the
    // computer takes the point for a Go after the player's Go.
    const int count = g::board->cardValueSum();
    if (count == g::sumDesired31 && count != g::sumDesired15) {
        result = OpponentReachedTarget;
        g::playerSaysGo = false;
        g::opponentSaysGo = false;
    }
    if (pegPoints(Side::computer, s.total()))
        result = OpponentWon;
    UpdateBoard();
    return result;
}
