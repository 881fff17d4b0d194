// The records file, "Zandrel" + profile + "Record.xml": under root, 33 figures and the
// three last-ten lists, in the order of the tables below.

#include "records/StandingsConnection.h"

#include "app/HashFile.h"
#include "app/g.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "platform/Xml.h"
#include "records/StandingsFiles.h"

#include <cstdlib>

namespace {

using S = StandingsConnection;

// Figure pairs an element name with the field it holds. The figures table drives both directions:
// readRecord matches a root child's name against it, and recordsDocument writes the figures in its
// order. A new figure therefore needs one row here and nothing else.
struct Figure {
    const char* element;
    qint32 S::*field;
};

// ResultList gives the list's element, the prefix of its entry elements and the vector it fills.
// recordsDocument names the entries prefix plus index, as "noviceGame0". readList ignores those
// names and reads every child of the list.
struct ResultList {
    const char* element;
    const char* entryPrefix;
    std::vector<qint32> S::*field;
};

// The 33 figures of the records file, in file order.
const Figure figures[] = {
    {"defaultNoviceTotal", &S::ii_defaultNoviceTotal},
    {"defaultExpertTotal", &S::ii_defaultExpertTotal},
    {"defaultGodlikeTotal", &S::ii_defaultGodlikeTotal},
    {"customNoviceTotal", &S::ii_customNoviceTotal},
    {"customExpertTotal", &S::ii_customExpertTotal},
    {"customGodlikeTotal", &S::ii_customGodlikeTotal},
    {"defaultNoviceWins", &S::ii_defaultNoviceWins},
    {"defaultExpertWins", &S::ii_defaultExpertWins},
    {"defaultGodlikeWins", &S::ii_defaultGodlikeWins},
    {"customNoviceWins", &S::ii_customNoviceWins},
    {"customExpertWins", &S::ii_customExpertWins},
    {"customGodlikeWins", &S::ii_customGodlikeWins},
    {"noviceCurrentStreak", &S::ii_noviceCurrentStreak},
    {"noviceMaxWinningStreak", &S::ii_noviceMaxWinningStreak},
    {"noviceMaxLosingStreak", &S::ii_noviceMaxLosingStreak},
    {"expertCurrentStreak", &S::ii_expertCurrentStreak},
    {"expertMaxWinningStreak", &S::ii_expertMaxWinningStreak},
    {"expertMaxLosingStreak", &S::ii_expertMaxLosingStreak},
    {"godlikeCurrentStreak", &S::ii_godlikeCurrentStreak},
    {"godlikeMaxWinningStreak", &S::ii_godlikeMaxWinningStreak},
    {"godlikeMaxLosingStreak", &S::ii_godlikeMaxLosingStreak},
    {"dnSkunked", &S::ii_dnSkunked},
    {"deSkunked", &S::ii_deSkunked},
    {"dgSkunked", &S::ii_dgSkunked},
    {"cnSkunked", &S::ii_cnSkunked},
    {"ceSkunked", &S::ii_ceSkunked},
    {"cgSkunked", &S::ii_cgSkunked},
    {"dnSkunks", &S::ii_dnSkunks},
    {"deSkunks", &S::ii_deSkunks},
    {"dgSkunks", &S::ii_dgSkunks},
    {"cnSkunks", &S::ii_cnSkunks},
    {"ceSkunks", &S::ii_ceSkunks},
    {"cgSkunks", &S::ii_cgSkunks},
};

// The three last-ten lists, by strength, after the figures.
const ResultList lists[] = {
    {"noviceLast10", "noviceGame", &S::ii_noviceLast10},
    {"expertLast10", "expertGame", &S::ii_expertLast10},
    {"godlikeLast10", "godlikeGame", &S::ii_godlikeLast10},
};

// The figures one game counts into, by rules (0 default, 1 custom) and strength.
struct GameFields {
    qint32 S::*wins;
    qint32 S::*total;
    qint32 S::*skunked;
    qint32 S::*skunks;
};

// The table is indexed [rules][strength]. writeRecord uses the strength value g gives as the
// second index directly, so each row's order must follow g's strength numbers, as streakFields and
// lists also do.
const GameFields gameFields[2][3] = {
    {{&S::ii_defaultNoviceWins, &S::ii_defaultNoviceTotal, &S::ii_dnSkunked, &S::ii_dnSkunks},
     {&S::ii_defaultExpertWins, &S::ii_defaultExpertTotal, &S::ii_deSkunked, &S::ii_deSkunks},
     {&S::ii_defaultGodlikeWins, &S::ii_defaultGodlikeTotal, &S::ii_dgSkunked, &S::ii_dgSkunks}},
    {{&S::ii_customNoviceWins, &S::ii_customNoviceTotal, &S::ii_cnSkunked, &S::ii_cnSkunks},
     {&S::ii_customExpertWins, &S::ii_customExpertTotal, &S::ii_ceSkunked, &S::ii_ceSkunks},
     {&S::ii_customGodlikeWins, &S::ii_customGodlikeTotal, &S::ii_cgSkunked, &S::ii_cgSkunks}},
};

// Per strength: current, longest winning and longest losing streak.
struct StreakFields {
    qint32 S::*current;
    qint32 S::*longestWinning;
    qint32 S::*longestLosing;
};

// Uses the same strength index as gameFields. Streaks are kept per strength only, so default and
// custom games share one streak.
const StreakFields streakFields[3] = {
    {&S::ii_noviceCurrentStreak, &S::ii_noviceMaxWinningStreak, &S::ii_noviceMaxLosingStreak},
    {&S::ii_expertCurrentStreak, &S::ii_expertMaxWinningStreak, &S::ii_expertMaxLosingStreak},
    {&S::ii_godlikeCurrentStreak, &S::ii_godlikeMaxWinningStreak, &S::ii_godlikeMaxLosingStreak},
};

// Both routine texts name the same routine for the log lines about XML and missing-value failures.
// "records" is the word used in the set-aside log line and notice.
const standings::FileTexts recordsTexts{QStringLiteral("sc.LoadRecords()"),
                                        QStringLiteral("sc.LoadRecords()"),
                                        QStringLiteral("records")};

QString recordsPath()
{
    return standings::filePath(Folders::recordsFile);
}

// wins and skunked are increased with clamping, and skunk is 0 or 1. A current streak of 0 or
// below restarts at 1, and a positive one grows by 1. Example: current -3 becomes 1; current 4
// becomes 5, and longestWinning rises to 5 if it was lower.
void countWin(S& s, const GameFields& game, const StreakFields& streak, qint32 skunk)
{
    s.*game.wins = Text::addClamped(s.*game.wins, 1);
    s.*game.skunked = Text::addClamped(s.*game.skunked, skunk);
    qint32& current = s.*streak.current;
    current = current > 0 ? Text::addClamped(current, 1) : 1;
    if (current > s.*streak.longestWinning)
        s.*streak.longestWinning = current;
}

// The loss mirrors countWin with negative numbers, and no wins field is touched. Example: current
// 2 becomes -1; current -1 becomes -2, and longestLosing drops to -2 if it was -1. The longest
// losing streak is therefore kept as 0 or a negative number.
void countLoss(S& s, const GameFields& game, const StreakFields& streak, qint32 skunk)
{
    s.*game.skunks = Text::addClamped(s.*game.skunks, skunk);
    qint32& current = s.*streak.current;
    current = current < 0 ? Text::addClamped(current, -1) : -1;
    if (current < s.*streak.longestLosing)
        s.*streak.longestLosing = current;
}

// Entries are appended to whatever the list already holds, and each child that converts to 0 is
// skipped. The list is not cut to ten here; writeRecord drops only one oldest entry per game once
// a list is longer than ten.
void readList(std::vector<qint32>& list, const QDomNode& element)
{
    const QDomNodeList entries = element.childNodes();
    for (int i = 0; i < entries.size(); ++i) {
        const qint32 result = Text::toInt32(Xml::valueText(entries.at(i)));
        if (result != 0)
            list.push_back(result);
    }
}

// A root child whose name is in neither table is ignored. A name that repeats overwrites its
// figure again, or appends to its list again.
void readRecord(S& s, const QDomNode& element, const QString& path)
{
    const QString name = element.nodeName();
    for (const Figure& figure : figures) {
        if (name == QLatin1String(figure.element))
            s.*figure.field = standings::figureValue(element, path, recordsTexts);
    }
    for (const ResultList& list : lists) {
        if (name == QLatin1String(list.element))
            readList(s.*list.field, element);
    }
}

} // namespace

// skunk is 1 only for a result of +2 or -2; widening to 64 bits lets abs take any qint32. Results
// of 1 or more are wins, and 0, -1 and -2 go to countLoss. Example: -2 under default rules at
// strength 1 adds 1 to deSkunks, lowers the expert streak, adds 1 to defaultExpertTotal and
// appends -2 to expertLast10. If strength is out of range, nothing is counted, but the file is
// still written.
bool StandingsConnection::writeRecord(qint32 result)
{
    const qint32 skunk = std::abs(qint64(result)) > 1 ? 1 : 0;
    const int rules = g::isDefaultGame() ? 0 : 1;
    const int strength = g::computerAbility;
    if (strength >= g::strengthNovice && strength <= g::strengthGod) {
        const GameFields& game = gameFields[rules][strength];
        const StreakFields& streak = streakFields[strength];
        if (result >= 1)
            countWin(*this, game, streak, skunk);
        else
            countLoss(*this, game, streak, skunk);
        this->*game.total = Text::addClamped(this->*game.total, 1);
        std::vector<qint32>& last = this->*lists[strength].field;
        last.push_back(result);
        if (last.size() > 10)
            last.erase(last.begin());
    }
    return standings::saveWithCheckValue(recordsDocument(), recordsPath(), recordsCheckKey);
}

// A missing file leaves every figure at 0. The reason readGuarded returns is not used here.
// g::LoadHash runs only inside the callback, after the file parsed as XML. Children are read in
// whatever order the file has them.
void StandingsConnection::loadRecords()
{
    const QString path = recordsPath();
    if (!Files::exists(path))
        return;
    standings::readGuarded(path, recordsTexts, [&](const QDomDocument& doc) {
        g::LoadHash(recordsCheckKey);
        const QDomNodeList children = doc.documentElement().childNodes();
        for (int i = 0; i < children.size(); ++i)
            readRecord(*this, children.at(i), path);
    });
}

// Figures come first, then the lists, in table order. Inside a list each value is a text node
// placed after its empty entry element as a sibling, not inside it. readList converts every child,
// both elements and text nodes, and drops those that give 0.
QDomDocument StandingsConnection::recordsDocument() const
{
    QDomDocument doc = Xml::newDocument();
    QDomElement root = doc.documentElement();
    for (const Figure& figure : figures)
        Xml::appendTextElement(doc, root, QLatin1String(figure.element), QString::number(this->*figure.field));
    for (const ResultList& list : lists) {
        QDomElement element = doc.createElement(QLatin1String(list.element));
        const std::vector<qint32>& results = this->*list.field;
        for (size_t k = 0; k < results.size(); ++k) {
            element.appendChild(doc.createElement(QLatin1String(list.entryPrefix) + QString::number(k)));
            element.appendChild(Xml::textNode(doc, QString::number(results[k])));
        }
        root.appendChild(element);
    }
    return doc;
}
