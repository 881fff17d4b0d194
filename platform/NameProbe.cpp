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
    // The name is refused only where a plain name is taken at once, and not for want of room.
    if (error == ENOSPC || error == EDQUOT)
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
