#pragma once

#include <QByteArray>
#include <QString>

// File work for the data files. A file that cannot be read or written raises
// NilObjectException (the file item is unusable); it is never reported as success.
namespace Files {

bool exists(const QString& path);

// At most maxBytes + 1 bytes from the start of the file, so a caller can tell a file
// longer than maxBytes without holding all of it. A file that exists but cannot be read
// is remembered: it is not written until a later read of it succeeds.
QByteArray read(const QString& path, qint64 maxBytes);

// Replaces the file in one step (QSaveFile): a crash or a full disk while writing leaves
// the old file whole, and any failed write raises NilObjectException.
void writeAtomically(const QString& path, const QByteArray& bytes);

enum class OlderBackup { Replace, Keep };

// Sets an unreadable file aside as path + ".backup" and removes it from path. With
// Keep, a backup already there stays and the file is only removed. The file is never
// removed unless a copy of it has been made, or the older backup is being kept.
void backUpAndDelete(const QString& path, OlderBackup older);

} // namespace Files
