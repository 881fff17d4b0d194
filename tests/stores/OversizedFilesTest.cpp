#include "app/HashFile.h"
#include "app/Preferences.h"
#include "app/g.h"

#include "app/QueuedSound.h"
#include "extras/Achievements.h"
#include "platform/Folders.h"
#include "platform/Xml.h"
#include "records/StandingsConnection.h"
#include "tests/support/DataFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Store {
    const char* name;
    std::function<QString()> path;
    std::function<void()> load;
    QString notice;
};

QString profileFile(const char* fileName)
{
    return Folders::profileFilePath(g::playerProfile, QLatin1String(fileName));
}

const std::vector<Store>& stores()
{
    static const std::vector<Store> all = {
        {"settings", [] { return Folders::preferencesFolder() + "/Zandrel.xml"; }, [] { g::LoadPreferences(); },
         "It seems the preferences is corrupt and had to be deleted (after being backed up).  Your profiles' "
         "records still exist, so if you reenter them with the exact names, the data should be intact."},
        {"check values", [] { return profileFile("hashs.xml"); }, [] { EXPECT_EQ(g::LoadHash("records"), 0); },
         QString()},
        {"records", [] { return profileFile("Record.xml"); }, [] { StandingsConnection().loadRecords(); },
         "It seems the records file is corrupt and had to be deleted (after being backed up)."},
        {"averages", [] { return profileFile("Averages.xml"); }, [] { StandingsConnection().loadAverages(); },
         "It seems the averages file is corrupt and had to be deleted (after being backed up)."},
        {"achievements", [] { return profileFile("Achievements.xml"); }, [] { Achievements().loadAchievements(); },
         "Unable to load achievement.  It appears that the achievement's file for Ann is corrupt and had to be "
         "deleted (after backup).  Please contact developer."},
    };
    return all;
}

QByteArray nested(int depth)
{
    return "<root>" + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth) + "</root>";
}

// Made in one piece of memory: the 50 MB file's bytes copied into place twice over were
// most of what the case spent.
QByteArray wellFormedOfSize(qint64 size)
{
    QByteArray bytes;
    bytes.reserve(size);
    return bytes.append("<root>").append(size - 13, ' ').append("</root>");
}

// Whether the file holds exactly these bytes, read a slice at a time rather than whole.
bool holds(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size())
        return false;
    QByteArray slice(1024 * 1024, Qt::Uninitialized);
    for (qint64 at = 0; at < bytes.size();) {
        const qint64 read = file.read(slice.data(), slice.size());
        if (read <= 0 || QByteArrayView(slice.constData(), read) != QByteArrayView(bytes).sliced(at, read))
            return false;
        at += read;
    }
    return file.atEnd();
}

// Each store takes its own corrupt-file path at once: the file set aside byte for byte,
// the store's own notice, and nothing left at the path for the next write to trip on.
TEST(OversizedFiles, AreSetAsideByEachStoreAsDamaged)
{
    const std::vector<std::pair<const char*, QByteArray>> contents = {
        {"one level too deep", nested(Xml::maxDepth)},
        {"4,500 levels deep", nested(4500)},
        {"one byte too large", wellFormedOfSize(Xml::maxFileBytes + 1)},
        {"50 MB", wellFormedOfSize(50 * 1024 * 1024)},
    };
    for (const auto& [what, bytes] : contents) {
        for (const Store& store : stores()) {
            SCOPED_TRACE(std::string(store.name) + ", " + what);
            testenv::clearDataFiles();
            g::playerProfile = "Ann";
            g::q = std::make_shared<QueuedSound>();
            testenv::writeBytes(store.path(), bytes);
            store.load();
            EXPECT_FALSE(QFile::exists(store.path()));
            EXPECT_TRUE(holds(store.path() + ".backup", bytes));
            EXPECT_EQ(testenv::noticesShown(), store.notice.isEmpty() ? QStringList() : QStringList{store.notice});
        }
    }
}

TEST(OversizedFiles, FilesAtTheLimitsAreRead)
{
    testenv::clearDataFiles();
    g::playerProfile = "Ann";
    for (const QByteArray& bytes : {nested(Xml::maxDepth - 1), wellFormedOfSize(Xml::maxFileBytes)}) {
        testenv::writeBytes(profileFile("Record.xml"), bytes);
        StandingsConnection().loadRecords();
        EXPECT_TRUE(QFile::exists(profileFile("Record.xml")));
        EXPECT_EQ(testenv::noticesShown(), QStringList());
    }
}

} // namespace
