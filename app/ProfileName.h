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
// once letter case and the encoding of accents are set aside (FAT, exFAT and NTFS
// ignore letter case, a case-folding ext4 folder and macOS both). Each is decomposed
// (NFD), case-folded, upper-cased and folded again, so "Alice", "ALICE" and "alice" are
// alike, and so are "Straße" and "STRASSE", or "ı" and "I"; "Alice" and "Alicé" or
// "Alice " are not. Equal names are alike.
bool alike(const QString& a, const QString& b);

// Whether a name that is not yet listed may join the list: none of the listed names is
// alike to it, and none of its files is found in the preferences folder under another
// name (the file system took it for another profile's file). A listed name is not.
bool admitted(const QString& name, const QStringList& listed);

// The stored list less the names that would share another's files: a name alike to an
// earlier one stays only while the file system keeps their files apart (see owner).
QStringList keptApart(const QStringList& stored);

// The profile whose files a stored name reaches: itself when it is listed, or when each
// listed name alike to it has files of its own that this file system keeps apart from
// the name's; else the first listed name alike to it, whose files the file system
// takes for the name's own, or which no file of either has yet set apart.
QString owner(const QString& name, const QStringList& listed);

} // namespace ProfileName
