#include "platform/Files.h"

#include "platform/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>

#include <cstdio>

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

bool moveOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool remove(const QString& path)
{
    return QFile::remove(path) || !QFile::exists(path);
}

namespace {

QString backupPath(const QString& path, int number)
{
    return path + QStringLiteral(".backup") + (number == 1 ? QString() : QString::number(number));
}

} // namespace

QString backUpAndDelete(const QString& path)
{
    if (!QFile::exists(path))
        return QString();
    int number = 1;
    while (number < backupsKept && QFile::exists(backupPath(path, number)))
        ++number;
    const QString backup = backupPath(path, number);
    if (moveOver(path, backup))
        return backup;
    // Renaming fails where the folder refuses to drop the file; a copy is still a copy.
    if (!QFile::copy(path, backup))
        return QString();
    QFile::remove(path);
    return backup;
}

QStringList removeLeftoverTemporaries(const QString& folder, bool (*isDataFile)(const QString& fileName))
{
    static const QRegularExpression temporary(QStringLiteral("^(.+)\\.([A-Za-z0-9]{6})$"));
    QStringList removed;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = temporary.match(name);
        if (!match.hasMatch() || match.captured(2) == QLatin1String("backup") || !isDataFile(match.captured(1)))
            continue;
        if (QFile::remove(dir.filePath(name)))
            removed.append(dir.filePath(name));
    }
    return removed;
}

} // namespace Files
