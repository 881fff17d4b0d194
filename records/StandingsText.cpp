// The store's figures as the texts the records window shows.

#include "records/StandingsConnection.h"

#include "app/parser.h"

#include <QLocale>

#include <cmath>

namespace {

using S = StandingsConnection;

// The wins and games fields of one cell, that is, one rules and strength pair.
struct Group {
    qint32 S::*wins;
    qint32 S::*games;
};

// By rules (0 default, 1 custom) and strength.
const Group groups[2][3] = {
    {{&S::ii_defaultNoviceWins, &S::ii_defaultNoviceTotal},
     {&S::ii_defaultExpertWins, &S::ii_defaultExpertTotal},
     {&S::ii_defaultGodlikeWins, &S::ii_defaultGodlikeTotal}},
    {{&S::ii_customNoviceWins, &S::ii_customNoviceTotal},
     {&S::ii_customExpertWins, &S::ii_customExpertTotal},
     {&S::ii_customGodlikeWins, &S::ii_customGodlikeTotal}},
};

// By strength: current, longest winning, longest losing.
const qint32 S::*const streaks[3][3] = {
    {&S::ii_noviceCurrentStreak, &S::ii_noviceMaxWinningStreak, &S::ii_noviceMaxLosingStreak},
    {&S::ii_expertCurrentStreak, &S::ii_expertMaxWinningStreak, &S::ii_expertMaxLosingStreak},
    {&S::ii_godlikeCurrentStreak, &S::ii_godlikeMaxWinningStreak, &S::ii_godlikeMaxLosingStreak},
};

// Sums are held in 64 bits, so adding up to six qint32 cells cannot overflow.
struct Tally {
    qint64 wins = 0;
    qint64 games = 0;
};

// Adds up in 64 bits, so totals of several figures cannot overflow.
void add(Tally& tally, const S& s, int rules, int strength)
{
    tally.wins += s.*groups[rules][strength].wins;
    tally.games += s.*groups[rules][strength].games;
}

// Rules 2 means both rules, and strength 3 means all strengths; 3 is accepted only with rules 2.
// Example: rules 2, strength 1 adds the default and custom expert cells. A rejected pair returns
// false and leaves the tally untouched.
bool tallyOf(const S& s, qint32 rules, qint32 strength, Tally& tally)
{
    if (rules < 0 || rules > 2 || strength < 0 || strength > 3 || (strength == 3 && rules != 2))
        return false;
    for (int r = 0; r < 2; ++r) {
        for (int st = 0; st < 3; ++st) {
            if ((rules == 2 || rules == r) && (strength == 3 || strength == st))
                add(tally, s, r, st);
        }
    }
    return true;
}

// A denominator of 0 gives "N/A" even when the numerator is 0. Rounding uses std::round, which
// rounds halves away from zero. Example: 7/9 with 3 decimals gives 777.78, which rounds to 778 and
// prints as "0.778"; 1/2 prints "0.5" and is padded to "0.500".
QString quotientText(double numerator, double denominator, qint32 decimals)
{
    if (denominator == 0)
        return QStringLiteral("N/A");
    const double scale = std::pow(10.0, decimals);
    // Adding 0.0 turns a negative zero into 0, which has no sign to show.
    const double value = std::round(numerator * scale / denominator) / scale + 0.0;
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    parser split;
    split.delimiter = QStringLiteral(".");
    split.parsee = text;
    // A whole number prints without a point, so the point and all the zeros are added. Example:
    // 2/1 with 3 decimals gives "2.000".
    if (split.itemCount() == 1)
        return text + u'.' + QString(std::max(decimals, 0), u'0');
    for (qsizetype digits = split.getItem(2).size(); digits < decimals; ++digits)
        text += u'0';
    return text;
}

} // namespace

QString StandingsConnection::getRecordString(qint32 rules, qint32 strength) const
{
    Tally tally;
    if (!tallyOf(*this, rules, strength, tally))
        return QString();
    return QString::number(tally.wins) + QStringLiteral(" for ") + QString::number(tally.games)
        + QStringLiteral(":  ") + quotientText(double(tally.wins), double(tally.games), 3);
}

QString StandingsConnection::getQuotientString(qint32 numerator, qint32 denominator, qint32 decimals)
{
    return quotientText(numerator, denominator, decimals);
}

QString StandingsConnection::getStreakString(qint32 strength, qint32 kind) const
{
    if (strength < 0 || strength > 2 || kind < 1 || kind > 3)
        return QString();
    // The value is widened to 64 bits, so negating the lowest qint32 cannot overflow. Example: -3
    // gives "L3", 5 gives "W5" and 0 gives "0".
    const qint64 v = this->*streaks[strength][kind - 1];
    if (v < 0)
        return u'L' + QString::number(-v);
    return v == 0 ? QStringLiteral("0") : u'W' + QString::number(v);
}

// Only codes of 1 or more count as wins, so 0 counts as a loss. Example: {2, -1, 1, 0} gives
// "2-2".
QString StandingsConnection::getLast10String(const std::vector<qint32>& results)
{
    int wins = 0;
    for (qint32 r : results)
        wins += r >= 1 ? 1 : 0;
    return QString::number(wins) + u'-' + QString::number(int(results.size()) - wins);
}
