#include "platform/Files.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

namespace Files {

namespace {

// Files that exist but could not be read. A store writes back what it read, so writing
// one of these would replace data it never saw.
QSet<QString>& unreadPaths()
{
    static QSet<QString> paths;
    return paths;
}

} // namespace

bool exists(const QString& path)
{
    return QFile::exists(path);
}

QByteArray read(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    QByteArray bytes;
    bool readWhole = file.open(QIODevice::ReadOnly);
    if (readWhole) {
        bytes.reserve(std::min(file.size(), maxBytes) + 1);
        char chunk[16 * 1024];
        while (bytes.size() <= maxBytes) {
            const qint64 got = file.read(chunk, std::min<qint64>(sizeof chunk, maxBytes + 1 - bytes.size()));
            if (got < 0)
                readWhole = false;
            if (got <= 0)
                break;
            bytes.append(chunk, got);
        }
    }
    if (!readWhole) {
        if (QFile::exists(path))
            unreadPaths().insert(path);
        throw NilObjectException("cannot read " + path.toStdString());
    }
    unreadPaths().remove(path);
    return bytes;
}

void writeAtomically(const QString& path, const QByteArray& bytes)
{
    if (unreadPaths().contains(path) && QFile::exists(path))
        throw NilObjectException("not writing " + path.toStdString() + ", which could not be read");
    // The write is buffered, so a full disk often shows only when the buffer is flushed,
    // and QSaveFile commits even after a failed flush: each step is checked first. An
    // uncommitted QSaveFile removes its temporary file and leaves path untouched.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.flush() && file.error() == QFileDevice::NoError;
    if (!written || !file.commit())
        throw NilObjectException("cannot write " + path.toStdString());
}

void backUpAndDelete(const QString& path, OlderBackup older)
{
    const QString backup = path + QStringLiteral(".backup");
    if (older == OlderBackup::Replace && QFile::exists(backup))
        QFile::remove(backup);
    if (!QFile::exists(path))
        return;
    if (QFile::exists(backup)) {
        if (older == OlderBackup::Keep)
            QFile::remove(path);
        return;
    }
    if (!QFile::rename(path, backup) && QFile::copy(path, backup))
        QFile::remove(path);
}

} // namespace Files
