#pragma once

// The records and averages store of one profile. Each use makes a fresh store, loads
// the current profile's files, reads or changes figures, writes back and drops it; the
// files are the only lasting state.
//
// Letters in names: rules d (default game) or c (custom); strength n (Novice, 0),
// e (Expert, 1) or g (Godlike, 2); for the averages, side p (player) or o (computer)
// and kind h (hand), p (pegging) or c (crib).

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QDomDocument;

class StandingsConnection {
public:
    virtual ~StandingsConnection() = default;

    // Counts one finished game (result +2 win with a skunk, +1 win, -1 loss, -2 loss by
    // a skunk) under the rules and strength in force, then writes the records file and
    // its check value. False when the file could not be written: the figures then hold
    // a game that the file does not.
    virtual bool writeRecord(qint32 result);
    // Reads the current profile's records file into the figures; once per store.
    virtual void loadRecords();

    // wins " for " games ":  " share, for rules 0 default, 1 custom, 2 both, and
    // strength 0-2, or 3 for all (with rules 2); the empty text for any other pair.
    QString getRecordString(qint32 rules, qint32 strength) const;
    // numerator / denominator with exactly `decimals` digits after the point, or "N/A".
    static QString getQuotientString(qint32 numerator, qint32 denominator, qint32 decimals);

    // Reads the averages file into the 72 figures and decides okToWriteAverages: a file
    // of another number of children is read, but may not be written back.
    virtual void loadAverages();
    // Writes the averages file and its check value, when okToWriteAverages allows.
    // A file that cannot be written, or that could not be read, is reported as
    // writeRecord reports it. A file of another number of children is set aside as a
    // damaged one, and a fresh file holds what this store added to its figures.
    virtual void writeAverages();

    // "W" n, "L" n or "0" for one streak: strength 0-2, kind 1 current, 2 longest
    // winning, 3 longest losing; the empty text for anything else.
    QString getStreakString(qint32 strength, qint32 kind) const;
    // wins "-" losses of a last-ten list; 1 or more is a win.
    static QString getLast10String(const std::vector<qint32>& results);

    // The 36 averages keys in file order ("dnph" ... "cgoc").
    static QStringList averageKeys();
    // The keys of the records and averages files' check values in the profile's
    // check-value file.
    static inline const QString recordsCheckKey = QStringLiteral("records");
    static inline const QString averagesCheckKey = QStringLiteral("averages");
    // The key of an average: the rules ('d' default, 'c' custom), the computer's strength
    // ('n', 'e', 'g'; out of range is held to the nearest), the side ('p', 'o') and the
    // kind of score ('h' hand, 'p' pegging, 'c' crib).
    static QString averageKey(bool defaultRules, int strength, QChar side, QChar kind);
    // The field of an averages element name: a key for the running sum, the key and
    // "Count" for the number of values summed. Throws std::invalid_argument for any
    // other name.
    qint32& average(const QString& name);
    // The number of values summed in the average of a key.
    qint32& averageCount(const QString& key);

    // Games and wins by rules and strength.
    qint32 ii_customExpertWins = 0, ii_customExpertTotal = 0;
    qint32 ii_customGodlikeWins = 0, ii_customGodlikeTotal = 0;
    qint32 ii_customNoviceTotal = 0, ii_customNoviceWins = 0;
    qint32 ii_defaultNoviceWins = 0, ii_defaultNoviceTotal = 0;
    qint32 ii_defaultExpertTotal = 0, ii_defaultExpertWins = 0;
    qint32 ii_defaultGodlikeTotal = 0, ii_defaultGodlikeWins = 0;

    // Running sums of scores and their counts, one pair per averages key.
    qint32 ii_dnph = 0, ii_dnphCount = 0, ii_dnpp = 0, ii_dnppCount = 0;
    qint32 ii_dnpc = 0, ii_dnpcCount = 0, ii_dnoh = 0, ii_dnohCount = 0;
    qint32 ii_dnop = 0, ii_dnoc = 0, ii_dnocCount = 0, ii_deph = 0;
    qint32 ii_depp = 0, ii_depc = 0, ii_deoh = 0, ii_deop = 0;
    qint32 ii_deoc = 0, ii_dgpp = 0, ii_dgpc = 0, ii_dgop = 0;
    qint32 ii_dgoc = 0, ii_cnpp = 0, ii_cnpc = 0, ii_cnoh = 0;
    qint32 ii_cnop = 0, ii_cnoc = 0, ii_ceph = 0, ii_cepp = 0;
    qint32 ii_cepc = 0, ii_ceoh = 0, ii_ceop = 0, ii_ceoc = 0;
    qint32 ii_cnph = 0, ii_cgpp = 0, ii_cgpc = 0, ii_cgop = 0;
    qint32 ii_cgoc = 0, ii_dephCount = 0, ii_deppCount = 0, ii_depcCount = 0;
    qint32 ii_deohCount = 0, ii_deopCount = 0, ii_deocCount = 0, ii_dgppCount = 0;
    qint32 ii_dgpcCount = 0, ii_dgopCount = 0, ii_dgocCount = 0, ii_cnphCount = 0;
    qint32 ii_cnppCount = 0, ii_cnpcCount = 0, ii_cnopCount = 0, ii_cnocCount = 0;
    qint32 ii_cephCount = 0, ii_ceppCount = 0, ii_ceohCount = 0, ii_ceopCount = 0;
    qint32 ii_ceocCount = 0, ii_cgppCount = 0, ii_cgpcCount = 0, ii_cnohCount = 0;
    qint32 ii_cgopCount = 0, ii_cgocCount = 0, ii_cepcCount = 0, ii_dnopCount = 0;
    qint32 ii_dgph = 0, ii_dgphCount = 0, ii_dgoh = 0, ii_dgohCount = 0;
    qint32 ii_cgph = 0, ii_cgphCount = 0, ii_cgoh = 0, ii_cgohCount = 0;

    // May the averages file be written (set by loadAverages).
    bool okToWriteAverages = false;

    // Per strength: current streak (wins positive, losses negative), longest winning
    // streak (0 or more), longest losing streak (0 or less).
    qint32 ii_noviceCurrentStreak = 0, ii_noviceMaxWinningStreak = 0, ii_noviceMaxLosingStreak = 0;
    qint32 ii_expertCurrentStreak = 0, ii_expertMaxLosingStreak = 0, ii_expertMaxWinningStreak = 0;
    qint32 ii_godlikeCurrentStreak = 0, ii_godlikeMaxLosingStreak = 0, ii_godlikeMaxWinningStreak = 0;

    // Per rules and strength: ...Skunked counts wins with a skunk, ...Skunks losses by one.
    qint32 ii_dgSkunks = 0, ii_dgSkunked = 0, ii_dnSkunks = 0, ii_dnSkunked = 0;
    qint32 ii_deSkunks = 0, ii_deSkunked = 0, ii_cnSkunked = 0, ii_cnSkunks = 0;
    qint32 ii_ceSkunked = 0, ii_ceSkunks = 0, ii_cgSkunked = 0, ii_cgSkunks = 0;

    // Per strength: the latest result codes, oldest first.
    std::vector<qint32> ii_noviceLast10, ii_expertLast10, ii_godlikeLast10;

private:
    QDomDocument recordsDocument() const;
    QDomDocument averagesDocument() const;
    std::vector<qint32> averageFigures() const;
    void startAveragesAfresh();

    // Why the averages file could not be read (loadAverages); empty when it could.
    QString averagesUnreadable;

    // An averages file of another number of children than 72, as loadAverages read it.
    struct OtherSize {
        int children = 0;
        std::vector<qint32> figures;
    };
    std::optional<OtherSize> otherSizeAverages;
};
