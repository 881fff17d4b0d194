#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Exceptions.h"

// File work for the data files. A file that cannot be read or written raises
// Files::Failure, a NilObjectException (the file item is unusable); it is never reported
// as success.
namespace Files {

// A file that could not be read or written, and the reason the system gave, for the
// player's notices. Handlers that need neither catch it as the NilObjectException it is.
class Failure : public NilObjectException {
public:
    Failure(const QString& doing, const QString& path, const QString& reason);

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

bool exists(const QString& path);

// At most maxBytes + 1 bytes from the start of the file, so a caller can tell a file
// longer than maxBytes without holding all of it. A file that exists but cannot be read
// is remembered: it is not written until a later read of it succeeds. Only a regular
// file is read: anything else at the path (a FIFO, a socket, a device, a folder, or a
// link to one) is unreadable, and is never opened in a way that could wait.
QByteArray read(const QString& path, qint64 maxBytes);

// Replaces the file in one step (QSaveFile): a crash or a full disk while writing leaves
// the old file whole, and any failed write raises Failure. Something at the path that is
// not a regular file is never replaced.
void writeAtomically(const QString& path, const QByteArray& bytes);

enum class OlderBackup { Replace, Keep };

// Sets an unreadable file aside as path + ".backup" and removes it from path. With
// Keep, a backup already there stays and the file is only removed. The file is never
// removed unless a copy of it has been made, or the older backup is being kept.
void backUpAndDelete(const QString& path, OlderBackup older);

} // namespace Files
