#pragma once

#include <QString>
#include <QStringList>

// A profile's name, as the player typed it (the first-run dialog, New Profile) or as the
// settings file holds it: the same rule for both, so a name from the file is taken or
// refused exactly as it would be typed.
namespace ProfileName {

// The name as it is kept: exactly as given, blanks and letter case included, less its
// control characters and the other characters that the settings file cannot hold (a
// name that lost them there would name another profile at the next start). The empty
// text when it can be no profile's name: nothing is left, or it is too long for the
// names of the profile's files, so that none of them could be written.
QString kept(const QString& name);

// Whether two names may name the same files on some file system: they read the same
// once letter case and the encoding of accents are set aside (Text::caseless), as FAT,
// exFAT and NTFS set case aside, and a case-folding ext4 folder and macOS both. "Alice",
// "ALICE" and "alice" are alike, and so are "Straße" and "STRASSE"; "Alice" and "Alicé"
// or "Alice " are not. Equal names are alike.
bool alike(const QString& a, const QString& b);

// Whether a name that is not yet listed may join the list: none of the listed names is
// alike to it, and none of its files is found in the preferences folder under another
// name (the file system took it for another profile's file). A listed name is not.
bool admitted(const QString& name, const QStringList& listed);

// A stored profile list and current profile, as the settings file gave them.
struct Profiles {
    QStringList names;
    QString current;
};

// The stored profiles less the names that would share another's files. A name alike to
// an earlier one stays only while the file system keeps their files apart: at least one
// of the two has files, and neither's files are found under another name. Else it is
// the earlier one's profile (on FAT their files already are the same; with no file yet,
// nothing was theirs alone): it leaves the list, and a current profile of that name
// becomes the earlier one. A current profile not in the list is taken the same way.
Profiles keptApart(const Profiles& stored);

} // namespace ProfileName
