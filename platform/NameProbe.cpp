#include "platform/NameProbe.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes an empty file at path, never one that is there already: 0, or the error.
int created(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

constexpr QLatin1String probeStart(".name-probe-");

// Whether an error of making a file may speak of its name: a character, an encoding or a
// length the file system does not hold. The kernel's FAT and exFAT and a case-folding ext4
// answer EINVAL (ENAMETOOLONG for a length), and EILSEQ comes for bytes that are no text
// of the disk's encoding; fusefat answers EPERM for whatever it refuses, a length too, and
// exfat-fuse ENOENT for a character. Any other error (a failing disk, a network home gone
// stale or timed out, an interrupted call, no room) tells nothing of the name.
bool speaksOfTheName(int error)
{
    for (const int ofTheName : {EINVAL, ENAMETOOLONG, EILSEQ, EPERM, ENOENT}) {
        if (error == ofTheName)
            return true;
    }
    return false;
}

} // namespace

NameProbe::NameProbe(const QString& folder) : dir_(folder + u'/' + probeStart + QStringLiteral("XXXXXX")) {}

NameProbe::~NameProbe() = default;

NameProbe::Made NameProbe::make(const QString& fileName)
{
    if (!dir_.isValid())
        return Made::Unknown;
    const int error = created(dir_.filePath(fileName));
    if (error == 0)
        return Made::New;
    if (error == EEXIST)
        return Made::Found;
    // The name is refused only for an error that may speak of it, and only where a plain
    // name is taken at once.
    if (!speaksOfTheName(error))
        return Made::Unknown;
    return created(dir_.filePath(QStringLiteral("control") + QString::number(++controls_))) == 0 ? Made::Refused
                                                                                                   : Made::Unknown;
}

bool NameProbe::found(const QString& fileName) const
{
    struct stat info;
    return dir_.isValid() && ::stat(QFile::encodeName(dir_.filePath(fileName)).constData(), &info) == 0;
}

QStringList NameProbe::removeLeftovers(const QString& folder)
{
    static const QRegularExpression probeName(QRegularExpression::anchoredPattern(probeStart + QStringLiteral("[A-Za-z0-9]{6}")));
    QStringList removed;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot)) {
        QDir left(dir.filePath(name));
        if (probeName.match(name).hasMatch() && left.removeRecursively())
            removed.append(left.path());
    }
    return removed;
}
