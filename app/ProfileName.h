#pragma once

#include <QString>
#include <QStringList>

// A profile's name, as the player typed it (the first-run dialog, New Profile) or as the
// settings file holds it: the same rule for both, so a name from the file is taken or
// refused exactly as it would be typed. Two names are one profile when the file system of
// the preferences folder takes them for the same files, asked of the file system itself
// (NameProbe): where it keeps letter case and the encoding of accents apart (ext4, tmpfs)
// "Ann" and "ann" are two profiles, and where it does not (FAT, exFAT, NTFS, a
// case-folding folder) they are one, so that no two profiles share a file.
namespace ProfileName {

// The name as it is kept: exactly as given, blanks and letter case included, less its
// control characters and the other characters that the settings file cannot hold (a
// name that lost them there would name another profile at the next start). The empty
// text when it can be no profile's name: nothing is left, or it is too long for the
// names of the profile's files, so that none of them could be written.
QString kept(const QString& name);

// A name among the rows of a profile list, as the file system takes them: held, its files
// can be made there; row, the first row whose files are the name's own (-1 for none), the
// same name or one the file system takes for it; spelling, the name as its files in the
// preferences folder spell it: the name itself, unless the file system finds them only
// under another spelling (on FAT, "Alice" for "ALICE"), of the achievements file first,
// whose check value holds the name it was saved under. A name the file system refuses
// matches only itself.
// Where the file system cannot be asked (the folder is full, read-only or failing, or it
// refuses a name whose own files are in the preferences folder, which it holds), it
// is taken as one that sets letter case and the encoding of accents aside, so that no two
// names ever share files: a listed name is its own row, and any other is held only while
// no listed name, nor one that files in the preferences folder spell, differs from it
// only so. On ext4 this refuses "ann" beside "Ann" while the disk is full.
struct Place {
    bool held = true;
    int row = -1;
    QString spelling;
};
Place placed(const QString& name, const QStringList& rows);

// The name under which a name joins the list as a profile of its own, as New Profile and
// the first-run dialog add it: its files can be made, no row's files are its own, and it
// takes the spelling of the files it finds. The empty text when it may not join.
QString admitted(const QString& name, const QStringList& rows);

// A stored profile list and current profile, as the settings file gave them.
struct Profiles {
    QStringList names;
    QString current;
};

// The stored profiles as the file system takes them: a name whose files are those of an
// earlier, other name leaves the list (on FAT "ALICE" after "Alice", never on ext4), and
// so does a name whose files cannot be made, as either would be refused if typed. A
// current profile whose files are a listed one's becomes its row's name; one whose files
// cannot be made is no profile (empty). Where the file system cannot be asked, every
// stored name stays, as it was taken when it could be, and the current profile is
// placed as above: one not held is no profile.
Profiles keptApart(const Profiles& stored);

} // namespace ProfileName
