/*
 * Checks where the game keeps its folders under the test's home, and how a profile name becomes
 * part of one file name. Letters, spaces and dots pass as they are, while slashes, backslashes,
 * percent signs and control characters are percent-encoded, so every profile file lies directly in
 * the preferences folder between "Zandrel" and the file's own name. A name fits only if its
 * longest file name stays within 255 bytes.
 */
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Folders.h"

#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(Folders, PreferencesAndLogsLieInTheUsersFoldersAndAreCreated)
{
    QDir(testenv::home()).removeRecursively();
    // The home was just removed, so asking for each folder must create it.
    EXPECT_EQ(Folders::preferencesFolder(), testenv::home() + "/config/Zandrel");
    EXPECT_TRUE(QFileInfo(Folders::preferencesFolder()).isDir());
    EXPECT_EQ(Folders::logsFolder(), testenv::home() + "/state/Zandrel");
    EXPECT_TRUE(QFileInfo(Folders::logsFolder()).isDir());
}

TEST(Folders, LogsFallBackToLocalStateWithoutXdgStateHome)
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    // Without it, logs go to the XDG default under ~/.local/state; the old value is put back
    // afterwards.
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
    // Each such character becomes % and the hex of its UTF-8 bytes, so U+0085 gives "%C2%85".
    for (const auto& c : cases)
        EXPECT_EQ(Folders::encodeProfileName(c.name), c.encoded) << c.name.toStdString();
}

TEST(Folders, NoProfileNameReachesOutsideThePreferencesFolder)
{
    // "/etc/passwd" gives "Zandrel%2Fetc%2FpasswdRecord.xml", one file name in the preferences
    // folder.
    for (const QString& name : {QString("../../evil"), QString("/etc/passwd"), QString("..")}) {
        const QFileInfo file(Folders::profileFilePath(name, "Record.xml"));
        EXPECT_EQ(file.absolutePath(), Folders::preferencesFolder()) << name.toStdString();
        EXPECT_TRUE(file.fileName().startsWith("Zandrel"));
        EXPECT_TRUE(file.fileName().endsWith("Record.xml"));
    }
    EXPECT_EQ(Folders::profileFilePath("Ann", "hashs.xml"),
              Folders::preferencesFolder() + "/ZandrelAnnhashs.xml");
}

TEST(Folders, AProfileNameFitsWhenItsLongestFileCanBeMade)
{
    // "Zandrel" and "Achievements.xml.backup" leave 225 of the 255 bytes a file name may
    // have.
    const struct {
        QString name;
        bool fits;
    } cases[] = {
        {QString(225, u'a'), true},
        {QString(226, u'a'), false},
        {QString(112, QChar(0xE9)) + u'a', true}, // two bytes each
        {QString(113, QChar(0xE9)), false},
        {QString(75, u'/'), true}, // "%2F" each
        {QString(76, u'/'), false},
        {QString(5000, u'a'), false},
    };
    // 112 é take 224 bytes, plus "a" makes 225, while 113 take 226; 75 slashes make 225 bytes as
    // "%2F", and 76 make 228.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.size());
        EXPECT_EQ(Folders::profileNameFits(c.name), c.fits);
        // The copies and the previous file are made by a rename; the data files by a save,
        // through a new file beside them.
        for (const char* file : {"Record.xml.backup5", "Averages.xml.backup5", "hashs.xml.backup5", "Achievements.xml",
                                 "Achievements.xml.backup", "Achievements.xml.prev"}) {
            const QString path = Folders::profileFilePath(c.name, file);
            if (c.fits && QByteArray(file).endsWith(".xml")) {
                EXPECT_NO_THROW(Files::writeAtomically(path, "x")) << file;
            } else if (c.fits) {
                QFile made(path);
                EXPECT_TRUE(made.open(QIODevice::WriteOnly)) << file;
            }
            QFile::remove(path);
        }
    }
    const QString tooLong = Folders::profileFilePath(QString(226, u'a'), "Achievements.xml.backup");
    // One byte too many, and the save fails with NilObjectException.
    EXPECT_THROW(Files::writeAtomically(tooLong, "x"), NilObjectException);
}
