#include "tests/support/FatFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "tools/Patience.h"

namespace testenv {

namespace {

// The run's output of a program, or why it could not run to its end.
struct Run {
    bool ran = false;
    QString output;
};

// An ordinary user's PATH leaves out the system's own folders, where mkfs.fat lies.
QString found(const QString& program)
{
    const QString onPath = QStandardPaths::findExecutable(program);
    if (!onPath.isEmpty())
        return onPath;
    const QString inSystem = QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return inSystem.isEmpty() ? program : inSystem;
}

Run run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(found(program), arguments);
    if (!process.waitForStarted())
        return {false, program + " cannot be started: " + process.errorString()};
    if (!process.waitForFinished(patienceMs)) {
        process.kill();
        process.waitForFinished(patienceMs);
        return {false, program + " did not end within " + QString::number(patience.count()) + " s"};
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return {process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, output};
}

bool isMountPoint(const QString& folder)
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields[4] == folder.toLocal8Bit())
            return true;
    }
    return false;
}

} // namespace

FatFolder::FatFolder(const QString& folder) : folder_(QFileInfo(folder).canonicalFilePath())
{
    why_ = mount();
}

FatFolder::~FatFolder()
{
    if (mounted())
        run(QStringLiteral("fusermount"), {QStringLiteral("-uz"), folder_});
}

void FatFolder::fill()
{
    QFile filler(fillerPath());
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) << filler.errorString().toStdString();
    const QByteArray block(64 * 1024, 'f');
    while (filler.write(block) == block.size()) {
    }
}

void FatFolder::makeRoom()
{
    ASSERT_TRUE(QFile::remove(fillerPath()));
}

QString FatFolder::fillerPath() const
{
    return folder_ + QStringLiteral("/filler");
}

QString FatFolder::mount()
{
    const QString image = image_.filePath(QStringLiteral("stick.img"));
    const Run made = run(QStringLiteral("mkfs.fat"), {QStringLiteral("-C"), image, QStringLiteral("8192")});
    if (!made.ran)
        return "no FAT image could be made (" + made.output + ")";
    // fusefat returns once the file system is mounted or refused, and tells the refusal
    // only in its output, after its lines on the volume ("fuse: failed to open
    // /dev/fuse: Permission denied"): whether the folder is now a mount point is the answer.
    const Run fuse = run(QStringLiteral("fusefat"), {QStringLiteral("-o"), QStringLiteral("rw+"), image, folder_});
    if (!isMountPoint(folder_))
        return "FAT could not be mounted through FUSE here (" + fuse.output.section(u'\n', -1) + ")";
    return QString();
}

} // namespace testenv
