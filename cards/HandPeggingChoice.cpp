#include <cmath>

#include "app/g.h"
#include "cards/BarePack.h"
#include "cards/CardCheck.h"
#include "cards/Hand.h"

namespace {

// The working row: the pegging row's cards, onto which candidates, replies and answers
// are laid and taken back.
class TrialRow {
public:
    explicit TrialRow(const Hand& board)
    {
        row.Resize(0);
        for (int i = 1; i <= board.getSize(); ++i)
            row.appendCard(board.getCard(i));
    }
    // Lays the card when it keeps the count within the target; says whether it did.
    bool lay(const CardPtr& card)
    {
        if (!row.fits(cardAt(card).getCribbageValue()))
            return false;
        row.appendCard(card);
        return true;
    }
    void takeBack() { row.popCard(); }
    int points() { return row.peggingPoints(); }
    int count() { return row.cardValueSum(); }

private:
    Hand row;
};

// The hand's cards at positions 1 to 4 that are still to be played (nil where none).
std::array<CardPtr, 5> unplayed(const Hand& hand)
{
    std::array<CardPtr, 5> cards{};
    for (int p = 1; p <= std::min(4, hand.getSize()); ++p) {
        CardPtr card = hand.getCard(p);
        if (card && !card->getIsUsed())
            cards[static_cast<std::size_t>(p)] = card;
    }
    return cards;
}

// The most that one of the own cards other than the one at `except` scores laid next.
int bestAnswer(TrialRow& trial, const std::array<CardPtr, 5>& own, int except)
{
    int answer = 0;
    for (int q = 1; q <= 4; ++q) {
        const CardPtr& card = own[static_cast<std::size_t>(q)];
        if (q == except || !card || !trial.lay(card))
            continue;
        answer = std::max(answer, trial.points());
        trial.takeBack();
    }
    return answer;
}

// What the other side may lay: at god its unplayed cards; otherwise every card the side
// cannot see, which leaves in the starter, the other side's discards and the cards it
// laid in earlier counts.
std::vector<CardPtr> replies(const Hand& self, Side who, Strength strength)
{
    if (strength == Strength::god) {
        const auto& other = who == Side::computer ? g::playerHand : g::opponentHand;
        std::vector<CardPtr> list;
        for (int i = 1; other && i <= other->getSize(); ++i)
            if (!cardAt(other->getCard(i)).getIsUsed())
                list.push_back(other->getCard(i));
        return list;
    }
    std::vector<int> seen;
    for (int i = 1; i <= self.getSize(); ++i)
        seen.push_back(cardAt(self.getCard(i)).GetIndex());
    const int firstOwnDiscard = who == Side::player ? 1 : 3;
    for (int i = firstOwnDiscard; g::crib && i <= std::min(firstOwnDiscard + 1, g::crib->getSize()); ++i)
        seen.push_back(cardAt(g::crib->getCard(i)).GetIndex());
    for (int i = 1; g::board && i <= g::board->getSize(); ++i)
        seen.push_back(cardAt(g::board->getCard(i)).GetIndex());
    return packLess(seen);
}

// The candidate's points less the mean, over every possible reply, of what the reply
// scores less the best answer to it. A reply that does not fit scores nothing but is
// still answered, and still counts in the mean.
double weighReplies(TrialRow& trial, const std::vector<CardPtr>& list, const std::array<CardPtr, 5>& own, int p)
{
    if (list.empty())
        return 0.0;
    int sum = 0;
    for (const CardPtr& reply : list) {
        const bool fitted = trial.lay(reply);
        if (fitted)
            sum += trial.points();
        sum -= bestAnswer(trial, own, p);
        if (fitted)
            trial.takeBack();
    }
    return static_cast<double>(sum) / static_cast<double>(list.size());
}

// Against the other side's best reply (the first of equal ones) and the own best answer
// on top of it. With no reply that fits, the other side says Go: a point for the side,
// unless the candidate reached the target, which already ends the count.
double playAgainstBestReply(TrialRow& trial, const std::vector<CardPtr>& list, const std::array<CardPtr, 5>& own, int p)
{
    int replyPoints = -1;
    const CardPtr* chosen = nullptr;
    for (const CardPtr& reply : list) {
        if (!trial.lay(reply))
            continue;
        if (trial.points() > replyPoints) {
            replyPoints = trial.points();
            chosen = &reply;
        }
        trial.takeBack();
    }
    if (chosen)
        trial.lay(*chosen);
    double change = -replyPoints + bestAnswer(trial, own, p);
    if (!chosen && trial.count() == g::sumDesired31)
        change -= 1.0;
    if (chosen)
        trial.takeBack();
    return change;
}

} // namespace

// Chooses the card to lay from positions 1 to 4: the one that scores most at once
// (novice), after weighing every reply and answer (professor), or against the other
// side's best reply to it (god). The professor gives scores within 1e-6 of the best to the
// higher face value. 0 when no unplayed card fits under the pegging target.
int Hand::OptimalPeggingCard(Side who) const
{
    const Strength strength = strengthOf(g::computerAbility);
    const bool weighsReplies = strength == Strength::professor || strength == Strength::god;
    const std::vector<CardPtr> list = weighsReplies ? replies(*this, who, strength) : std::vector<CardPtr>{};
    const std::array<CardPtr, 5> own = unplayed(*this);
    TrialRow trial(g::board ? *g::board : Hand());

    double best = -999.0;
    int bestPosition = 0;
    for (int p = 1; p <= 4; ++p) {
        const CardPtr& candidate = own[static_cast<std::size_t>(p)];
        if (!candidate || !trial.lay(candidate))
            continue;
        double score = trial.points();
        if (strength == Strength::professor) {
            score -= weighReplies(trial, list, own, p);
            if (std::abs(score - best) < 0.000001 && bestPosition != 0
                && own[static_cast<std::size_t>(bestPosition)]->getCardValue() < candidate->getCardValue())
                bestPosition = p;
        } else if (strength == Strength::god) {
            score += playAgainstBestReply(trial, list, own, p);
        }
        if (score > best) {
            best = score;
            bestPosition = p;
        }
        trial.takeBack();
    }
    return bestPosition;
}
