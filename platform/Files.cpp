#include "platform/Files.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace Files {

bool exists(const QString& path)
{
    return QFile::exists(path);
}

QByteArray read(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw NilObjectException("cannot read " + path.toStdString());
    QByteArray bytes;
    bytes.reserve(std::min(file.size(), maxBytes) + 1);
    char chunk[16 * 1024];
    while (bytes.size() <= maxBytes) {
        const qint64 got = file.read(chunk, std::min<qint64>(sizeof chunk, maxBytes + 1 - bytes.size()));
        if (got < 0)
            throw NilObjectException("cannot read " + path.toStdString());
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    return bytes;
}

void writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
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
