#include "platform/Folders.h"

#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(Folders, PreferencesAndLogsLieInTheUsersFoldersAndAreCreated)
{
    QDir(testenv::home()).removeRecursively();
    EXPECT_EQ(Folders::preferencesFolder(), testenv::home() + "/config/Zandrel");
    EXPECT_TRUE(QFileInfo(Folders::preferencesFolder()).isDir());
    EXPECT_EQ(Folders::logsFolder(), testenv::home() + "/state/Zandrel");
    EXPECT_TRUE(QFileInfo(Folders::logsFolder()).isDir());
}

TEST(Folders, LogsFallBackToLocalStateWithoutXdgStateHome)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(Folders::logsFolder(), testenv::home() + "/.local/state/Zandrel");
    qputenv("XDG_STATE_HOME", saved);
}

TEST(Folders, ProfileNamesAreEncodedOnlyWhereAFileNameNeedsIt)
{
    const struct {
        QString name;
        QString encoded;
    } cases[] = {
        {"Bob", "Bob"},
        {"Zoë Smith", "Zoë Smith"},
        {"..", ".."},
        {"a/b", "a%2Fb"},
        {"..\\x", "..%5Cx"},
        {"50%", "50%25"},
        {QString("nul") + QChar(0), "nul%00"},
        {"tab\tline\n", "tab%09line%0A"},
        {QString(QChar(0x85)), "%C2%85"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Folders::encodeProfileName(c.name), c.encoded) << c.name.toStdString();
}

TEST(Folders, NoProfileNameReachesOutsideThePreferencesFolder)
{
    for (const QString& name : {QString("../../evil"), QString("/etc/passwd"), QString("..")}) {
        const QFileInfo file(Folders::profileFilePath(name, "Record.xml"));
        EXPECT_EQ(file.absolutePath(), Folders::preferencesFolder()) << name.toStdString();
        EXPECT_TRUE(file.fileName().startsWith("Zandrel"));
        EXPECT_TRUE(file.fileName().endsWith("Record.xml"));
    }
    EXPECT_EQ(Folders::profileFilePath("Ann", "hashs.xml"),
              Folders::preferencesFolder() + "/ZandrelAnnhashs.xml");
}
