#include "tests/support/TestEnv.h"

#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/ScratchHome.h"

namespace testenv {

namespace {

std::unique_ptr<ScratchHome> tempHome;

// The names in the open folder, as the bytes they are: a name need not be UTF-8.
QList<QByteArray> namesIn(int folder)
{
    QList<QByteArray> names;
    const int listed = dup(folder);
    DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
    if (!listing) {
        if (listed >= 0)
            close(listed);
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    closedir(listing);
    return names;
}

// Removes every entry of the open folder `folder` (at `path`), a folder's own entries
// before it. Only entries on `device` go: a folder of another file system is a mount
// point, left and named in `left` with whatever else could not be removed. A folder is
// made its owner's to list and empty before it is entered; a link is removed itself.
void removeEntries(int folder, const QByteArray& path, dev_t device, QStringList& left)
{
    for (const QByteArray& name : namesIn(folder)) {
        const QByteArray entryPath = path + '/' + name;
        struct stat status{};
        if (fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            left.append(QFile::decodeName(entryPath));
            continue;
        }
        if (!S_ISDIR(status.st_mode)) {
            if (unlinkat(folder, name.constData(), 0) != 0)
                left.append(QFile::decodeName(entryPath));
            continue;
        }
        if (status.st_dev != device) {
            left.append(QFile::decodeName(entryPath) + QStringLiteral(" (a file system mounted there)"));
            continue;
        }
        fchmodat(folder, name.constData(), S_IRWXU, 0);
        const qsizetype leftBefore = left.size();
        const int inner = openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0) {
            removeEntries(inner, entryPath, device, left);
            close(inner);
        }
        if (unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0 && left.size() == leftBefore)
            left.append(QFile::decodeName(entryPath));
    }
}

} // namespace

void isolate()
{
    tempHome = std::make_unique<ScratchHome>("test");
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString home()
{
    return tempHome ? tempHome->path() : QString();
}

QStringList emptyHome()
{
    const QString path = home();
    QStringList left;
    const QByteArray encoded = QFile::encodeName(path);
    const int folder = open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status{};
    if (folder < 0 || fstat(folder, &status) != 0 || fchmod(folder, S_IRWXU) != 0)
        left.append(path);
    else
        removeEntries(folder, encoded, status.st_dev, left);
    if (folder >= 0)
        close(folder);
    ScratchHome::pointInto(path);
    return left;
}

} // namespace testenv
