#include "platform/Files.h"

#include "platform/Exceptions.h"
#include "platform/RunValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

namespace Files {

namespace {

// Files that exist but could not be read, or damaged ones that could not be set aside,
// with the reason not to write them. A store writes back what it read, so writing one
// of these would replace data it never saw, or data no copy keeps.
QHash<QString, QString>& unreadPaths()
{
    static RunValue<QHash<QString, QString>> paths;
    return *paths;
}

// Damaged files that backUpAndDelete left where they were, by the path it was given:
// what it did, and whether the player has heard of it.
struct Kept {
    SetAside done;
    bool told = false;
};

QHash<QString, Kept>& keptFiles()
{
    static RunValue<QHash<QString, Kept>> files;
    return *files;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why what a stat found is no data file; the empty text for a regular file.
QString notAFile(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return QString();
    return S_ISDIR(info.st_mode) ? systemText(EISDIR) : QStringLiteral("not a regular file");
}

// Why the file at path (a link followed) is not to be replaced: it is something other
// than a regular file, or a file this process may not write. The empty text when it may
// be replaced, or when there is nothing at path. A save renames its new file over the
// old one, which the folder allows whatever the file is.
QString notReplaceable(const QByteArray& name)
{
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return QString();
    if (QString why = notAFile(info); !why.isEmpty())
        return why;
    return ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0 ? QString() : systemText(errno);
}

// The file opened for reading, or -1 with the reason. Opening a FIFO the ordinary way
// waits until some process writes to it, and opening a device may act on it, so only a
// regular file is opened; O_NONBLOCK and a second look at the open file cover something
// else put in its place between the two.
int openForReading(const QByteArray& name, QString& reason)
{
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        reason = systemText(errno);
        return -1;
    }
    if (reason = notAFile(info); !reason.isEmpty())
        return -1;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = systemText(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0)
        reason = systemText(errno);
    else
        reason = notAFile(info);
    if (!reason.isEmpty()) {
        ::close(fd);
        return -1;
    }
    // A regular file reads the same either way; the flag only had to cover the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Reads from fd until its end or maxBytes + 1 bytes; an error sets the reason.
void readUpTo(int fd, qint64 maxBytes, QByteArray& bytes, QString& reason)
{
    char chunk[16 * 1024];
    while (bytes.size() <= maxBytes) {
        const ssize_t got = ::read(fd, chunk, std::min<qint64>(sizeof chunk, maxBytes + 1 - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = systemText(errno);
            return;
        }
        if (got == 0)
            return;
        bytes.append(chunk, got);
    }
}

// The permissions of the file that a save replaces; none for a first file.
std::optional<mode_t> oldFileMode(const QByteArray& name)
{
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return std::nullopt;
    return info.st_mode & 07777;
}

// A file system that keeps no permissions (FAT through FUSE gives ENOSYS) or refuses to
// change them (FUSE and network mounts give EPERM or EOPNOTSUPP) still saves: keeping
// the old file's permissions is worth doing where they are kept, never worth a save.
bool modeNotKept(int error)
{
    constexpr int notKept[] = {ENOSYS, EPERM, EOPNOTSUPP, ENOTSUP};
    return std::find(std::begin(notKept), std::end(notKept), error) != std::end(notKept);
}

bool modeKept(int fd, std::optional<mode_t> mode)
{
    return !mode || ::fchmod(fd, *mode) == 0 || modeNotKept(errno);
}

// The characters drawn for a new file's name after temporaryStart, and how many.
constexpr char temporaryCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int temporaryDrawn = 6;

// Whether name is exactly one that createdTemporary makes: temporaryStart and six
// letters or digits, nothing before nor after (a line feed at its end makes another name).
bool isTemporaryName(const QString& name)
{
    const QLatin1String start(temporaryStart);
    if (name.size() != start.size() + temporaryDrawn || !name.startsWith(start))
        return false;
    const QStringView drawn = QStringView(name).sliced(start.size());
    return std::all_of(drawn.begin(), drawn.end(),
                       [](QChar c) { return QLatin1String(temporaryCharacters).contains(c); });
}

// A new file in folder under temporaryStart and six letters or digits drawn at random,
// opened for writing, or -1 with errno set. It is created with mode less the process's
// umask (the system applies it, and a folder's default permissions, without the umask
// being changed): a first file then takes the usual permissions of the process, and a
// file that replaces another is never open to more than the old one was.
int createdTemporary(const QByteArray& folder, mode_t mode, QByteArray& temporary)
{
    for (int tries = 0; tries < 100; ++tries) {
        temporary = folder + '/' + temporaryStart;
        for (int i = 0; i < temporaryDrawn; ++i)
            temporary += temporaryCharacters[QRandomGenerator::global()->bounded(int(sizeof temporaryCharacters - 1))];
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all of bytes to fd; false, with errno set, when a write failed.
bool writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        done += wrote;
    }
    return true;
}

// The new file, written and synced to the disk in folder, beside name, under
// temporaryStart and six letters or digits, with the permissions of the file at name;
// the empty name, with errno set and nothing left behind, when any step failed.
QByteArray writtenBeside(const QByteArray& folder, const QByteArray& name, const QByteArray& bytes)
{
    const std::optional<mode_t> mode = oldFileMode(name);
    QByteArray temporary;
    const int fd = createdTemporary(folder, mode.value_or(0666) & 0777, temporary);
    if (fd < 0)
        return QByteArray();
    const bool written = modeKept(fd, mode) && writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0)
        return temporary;
    ::unlink(temporary.constData());
    errno = error;
    return QByteArray();
}

// Whether a folder's sync refused with error comes from a file system that cannot sync
// a folder, which has nothing to be waited for. Such file systems (FUSE and network
// mounts) spell it in three ways: EINVAL, EOPNOTSUPP (ENOTSUP) and ENOSYS. A disk that
// fails the sync (EIO) is another matter.
bool foldersNotSynced(int error)
{
    constexpr int cannotSync[] = {EINVAL, EOPNOTSUPP, ENOTSUP, ENOSYS};
    return std::find(std::begin(cannotSync), std::end(cannotSync), error) != std::end(cannotSync);
}

// Syncs the folder holding path, so that its entries (a file renamed into place) are on
// the disk; false, with errno set, when that failed.
bool syncFolderOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || foldersNotSynced(errno);
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// The folders whose sync GatheredFolderSyncs has put off, each with the last file written
// in it, how many of them are living, and how many FolderSyncsAtOnce.
struct Gathered {
    int depth = 0;
    int atOnce = 0;
    QHash<QString, QString> lastFileOfFolder;
};

Gathered& gathered()
{
    static Gathered folders;
    return folders;
}

// Syncs the file's folder now, or once the gathering ends. A folder synced now needs no
// sync at the end: what was written in it before is on the disk too.
bool syncFolderOfSoon(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (gathered().depth > 0 && gathered().atOnce == 0) {
        gathered().lastFileOfFolder.insert(folder, path);
        return true;
    }
    if (!syncFolderOf(path))
        return false;
    gathered().lastFileOfFolder.remove(folder);
    return true;
}

} // namespace

Failure::Failure(const QString& doing, const QString& path, const QString& reason)
    : NilObjectException((doing + u' ' + path + QStringLiteral(": ") + reason).toStdString()),
      path_(path), reason_(reason)
{
}

bool exists(const QString& path)
{
    return QFile::exists(path);
}

QByteArray read(const QString& path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    QString reason;
    QByteArray bytes;
    if (const int fd = openForReading(name, reason); fd >= 0) {
        readUpTo(fd, maxBytes, bytes, reason);
        ::close(fd);
    }
    if (!reason.isEmpty()) {
        if (QFile::exists(path))
            unreadPaths().insert(path, QStringLiteral("it could not be read: ") + reason);
        throw Failure(QStringLiteral("cannot read"), path, reason);
    }
    unreadPaths().remove(path);
    return bytes;
}

QString linkedFile(const QString& path)
{
    QFileInfo info(path);
    for (int links = 0; info.isSymLink(); ++links) {
        if (links == 40)
            return path;
        info.setFile(info.symLinkTarget());
    }
    return info.filePath();
}

bool unread(const QString& path)
{
    return unreadPaths().contains(path) && QFile::exists(path);
}

void checkReplaceable(const QString& path)
{
    if (unread(path))
        throw Failure(QStringLiteral("not writing"), path, unreadPaths().value(path));
    if (const QString why = notReplaceable(QFile::encodeName(path)); !why.isEmpty())
        throw Failure(QStringLiteral("cannot write"), path, why);
}

void writeAtomically(const QString& path, const QByteArray& bytes)
{
    checkReplaceable(path);
    // The new file is written, and synced to the disk, in full before it takes the old
    // one's place with a rename, and the folder is synced after: a power cut then brings
    // back the new file rather than the old one or none. Every step is checked, the
    // syncs included (QSaveFile drops the result of its own sync, and a second sync to
    // check it would make a player wait for the disk twice).
    const QString target = linkedFile(path);
    const QByteArray name = QFile::encodeName(target);
    const QByteArray temporary = writtenBeside(QFile::encodeName(QFileInfo(target).absolutePath()), name, bytes);
    if (temporary.isEmpty())
        throw Failure(QStringLiteral("cannot write"), path, systemText(errno));
    if (::rename(temporary.constData(), name.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        throw Failure(QStringLiteral("cannot write"), path, systemText(error));
    }
    if (!syncFolderOfSoon(target))
        throw Failure(QStringLiteral("cannot write"), path, systemText(errno));
}

GatheredFolderSyncs::GatheredFolderSyncs(std::function<void(const Failure&)> notSynced)
    : notSynced_(std::move(notSynced))
{
    ++gathered().depth;
}

GatheredFolderSyncs::~GatheredFolderSyncs()
{
    if (--gathered().depth > 0)
        return;
    const QHash<QString, QString> folders = std::exchange(gathered().lastFileOfFolder, {});
    for (const QString& lastFile : folders) {
        errno = 0;
        if (!syncFolderOf(lastFile))
            notSynced_(Failure(QStringLiteral("cannot sync the folder of"), lastFile, systemText(errno)));
    }
}

FolderSyncsAtOnce::FolderSyncsAtOnce()
{
    ++gathered().atOnce;
}

FolderSyncsAtOnce::~FolderSyncsAtOnce()
{
    --gathered().atOnce;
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

QString backupPath(const QString& name, int number)
{
    return name + QLatin1String(backupEnding) + (number == 1 ? QString() : QString::number(number));
}

// The next free copy's name, or ".backup" where a numbered one would not fit.
QString nextBackupPath(const QString& name)
{
    int number = 1;
    while (number < backupsKept && QFile::exists(backupPath(name, number)))
        ++number;
    const QString backup = backupPath(name, number);
    return nameFits(backup) ? backup : backupPath(name, 1);
}

// The damaged file left at path, not to be written, and what was done.
SetAside keptInPlace(const QString& path, const SetAside& done)
{
    unreadPaths().insert(path, QStringLiteral("it could not be set aside: ") + done.reason);
    keptFiles()[path].done = done;
    return done;
}

// What is set aside for path: through a link to a regular file, that file, as a save
// writes it; else whatever is at path, the link itself when it names nothing a save
// would write.
QString setAsideFile(const QString& path)
{
    const QString file = linkedFile(path);
    return QFileInfo(file).isFile() ? file : path;
}

// Sets file aside as backup: by a rename, or where the folder refuses to drop the file,
// by a copy and a removal.
SetAside movedAside(const QString& path, const QString& file, const QString& backup)
{
    if (moveOver(file, backup))
        return {backup, QString(), QString()};
    const QString reason = systemText(errno);
    if (!QFile::copy(file, backup))
        return keptInPlace(path, {QString(), reason, QString()});
    if (::unlink(QFile::encodeName(file).constData()) != 0 && errno != ENOENT)
        return keptInPlace(path, {QString(), systemText(errno), backup});
    return {backup, QString(), QString()};
}

} // namespace

Failure notSetAside(const QString& path, const QString& reason)
{
    return Failure(QStringLiteral("cannot set aside"), path, reason);
}

bool nameFits(const QString& path)
{
    return QFile::encodeName(QFileInfo(path).fileName()).size() <= fileNameMax;
}

SetAside backUpAndDelete(const QString& path, const QString& name)
{
    if (!QFile::exists(path))
        return {};
    if (const auto kept = keptFiles().constFind(path); kept != keptFiles().cend())
        return keptInPlace(path, kept->done);
    const QString file = setAsideFile(path);
    const QString backup = nextBackupPath(name.isEmpty() ? file : name);
    if (!nameFits(backup))
        return keptInPlace(path, {QString(), systemText(ENAMETOOLONG), QString()});
    return movedAside(path, file, backup);
}

bool firstToldOfKept(const QString& path)
{
    const auto kept = keptFiles().find(path);
    return kept != keptFiles().end() && !std::exchange(kept->told, true);
}

QStringList removeLeftoverTemporaries(const QString& folder)
{
    QStringList removed;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (isTemporaryName(name) && QFile::remove(dir.filePath(name)))
            removed.append(dir.filePath(name));
    }
    return removed;
}

} // namespace Files
