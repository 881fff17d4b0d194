#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Asks a folder's file system what it makes of file names, by making empty files of
// those names in a hidden folder of the probe's own inside it (".name-probe-" and six
// characters), removed with all it holds when the probe ends; nothing else in the folder
// is touched. A file system that takes two spellings for one name (FAT, exFAT and NTFS
// set letter case aside, a case-folding folder the encoding of accents too) shows it here
// as it would for files beside it, and one that refuses a character or a length refuses
// the probe's file: the answer is the file system's own, not a rule of the game's.
class NameProbe {
public:
    explicit NameProbe(const QString& folder);
    ~NameProbe();
    NameProbe(const NameProbe&) = delete;
    NameProbe& operator=(const NameProbe&) = delete;

    // What making a file of a name found: it was made; a file made before is found under
    // it (the same name, or one the file system takes for it); the file system refuses
    // the name while it takes others (a character or a length it does not hold, told by
    // an error that speaks of the name); or nothing can be made here, or the error speaks
    // of something else (the folder is read-only, full or failing, a network home timed
    // out), so the file system cannot be asked.
    enum class Made { New, Found, Refused, Unknown };
    Made make(const QString& fileName);

    // Whether a file made before is found under this name. False when nothing could be made.
    bool found(const QString& fileName) const;

    // Removes from folder the probe folders that a process ended in the middle of a probe
    // left there, with what they hold, and nothing else: folders named exactly as a
    // probe's. Only for a process that no other copy of the program probes beside. Returns
    // the paths removed.
    static QStringList removeLeftovers(const QString& folder);

private:
    QTemporaryDir dir_;
    int controls_ = 0;
};
