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

QStringList namesIn(int folder)
{
    QStringList names;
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
            names.append(QFile::decodeName(name));
    }
    closedir(listing);
    return names;
}

// Removes every entry of the open folder `folder` (at `path`), a folder's own entries
// before it. Only entries on `device` go: a folder of another file system is a mount
// point, left and named in `left` with whatever else could not be removed. A folder is
// made its owner's to list and empty before it is entered; a link is removed itself.
void removeEntries(int folder, const QString& path, dev_t device, QStringList& left)
{
    for (const QString& name : namesIn(folder)) {
        const QByteArray entry = QFile::encodeName(name);
        const QString entryPath = path + u'/' + name;
        struct stat status{};
        if (fstatat(folder, entry.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            left.append(entryPath);
            continue;
        }
        if (!S_ISDIR(status.st_mode)) {
            if (unlinkat(folder, entry.constData(), 0) != 0)
                left.append(entryPath);
            continue;
        }
        if (status.st_dev != device) {
            left.append(entryPath + QStringLiteral(" (a file system mounted there)"));
            continue;
        }
        fchmodat(folder, entry.constData(), S_IRWXU, 0);
        const qsizetype leftBefore = left.size();
        const int inner = openat(folder, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner >= 0) {
            removeEntries(inner, entryPath, device, left);
            close(inner);
        }
        if (unlinkat(folder, entry.constData(), AT_REMOVEDIR) != 0 && left.size() == leftBefore)
            left.append(entryPath);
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
    const int folder = open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat status{};
    if (folder < 0 || fstat(folder, &status) != 0 || fchmod(folder, S_IRWXU) != 0)
        left.append(path);
    else
        removeEntries(folder, path, status.st_dev, left);
    if (folder >= 0)
        close(folder);
    ScratchHome::pointInto(path);
    return left;
}

} // namespace testenv
