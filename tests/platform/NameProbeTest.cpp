#include "platform/NameProbe.h"

#include "tests/support/FatFolder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FolderChanges.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Made = NameProbe::Made;

// The names a probe makes in turn, and what each file system answers: the same name again
// is found; another letter case or encoding of accents is a name of its own where the file
// system keeps them apart (ext4, tmpfs) and found where it does not (FAT); a character or
// a length the file system does not hold is refused. fusefat holds no non-ASCII name.
struct Step {
    QString name;
    Made apart;
    Made fat;
};

const Step steps[] = {
    {"Ann", Made::New, Made::New},
    {"Ann", Made::Found, Made::Found},
    {"ann", Made::New, Made::Found},
    {"ANN", Made::New, Made::Found},
    {"Anne", Made::New, Made::New},
    {"Who?", Made::New, Made::Refused},
    {"A:B", Made::New, Made::Refused},
    {"a*b<c>d|e\"f", Made::New, Made::Refused},
    {QString::fromUtf8("Zo\u00eb"), Made::New, Made::Refused},
    {QString::fromUtf8("Zoe\u0308"), Made::New, Made::Refused},
    {QString(255, u'x'), Made::New, Made::New},
    {QString(256, u'x'), Made::Refused, Made::Refused},
};

// Runs the steps in a probe of folder, which holds a file of the player's named "Ann", and
// checks that the folder is as it was once the probe has ended.
void probe(const QString& folder, Made Step::*expected)
{
    const QString players = folder + "/Ann";
    testenv::writeBytes(players, "the player's own");
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    {
        NameProbe asked(folder);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name.left(20).toStdString());
            EXPECT_EQ(static_cast<int>(asked.make(step.name)), static_cast<int>(step.*expected));
        }
        EXPECT_TRUE(asked.found("ANN"));
        EXPECT_EQ(asked.found("aNN"), &Step::fat == expected);
        EXPECT_FALSE(asked.found("Ann."));
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(testenv::readBytes(players), "the player's own");
}

} // namespace

TEST(NameProbe, AFolderThatKeepsSpellingsApartTakesEachAsANameOfItsOwn)
{
    const QTemporaryDir folder(testenv::home() + "/apart-XXXXXX");
    probe(folder.path(), &Step::apart);
}

TEST(NameProbe, FatTakesLetterCaseAsOneNameAndRefusesWhatItCannotHold)
{
    const QTemporaryDir folder(testenv::home() + "/fat-XXXXXX");
    const testenv::FatFolder fat(folder.path());
    if (!fat.mounted())
        GTEST_SKIP() << fat.why().toStdString();
    probe(folder.path(), &Step::fat);
}

// Where nothing can be made, the file system cannot be asked: no name is found or refused.
TEST(NameProbe, AFolderWhereNothingCanBeMadeAnswersNothing)
{
    NameProbe asked(testenv::home() + "/no such folder");
    EXPECT_EQ(static_cast<int>(asked.make("Ann")), static_cast<int>(Made::Unknown));
    EXPECT_EQ(static_cast<int>(asked.make("Who?")), static_cast<int>(Made::Unknown));
    EXPECT_FALSE(asked.found("Ann"));
}

// An error of making a name's file that may speak of the name refuses it, so that New
// Profile and the first-run dialog turn it away: EINVAL (the kernel's FAT and exFAT, a
// case-folding ext4), ENAMETOOLONG, EILSEQ, EPERM (fusefat) and ENOENT (exfat-fuse). Any
// other error is the disk's own, and the name is neither taken nor refused.
TEST(NameProbe, OnlyAnErrorThatMaySpeakOfTheNameRefusesIt)
{
    if (const std::string why = testenv::whyNoTracing(); !why.empty())
        GTEST_SKIP() << why;
    const struct {
        int error;
        Made made;
    } errors[] = {
        {EINVAL, Made::Refused}, {ENAMETOOLONG, Made::Refused}, {EILSEQ, Made::Refused},
        {EPERM, Made::Refused},  {ENOENT, Made::Refused},       {EIO, Made::Unknown},
        {ESTALE, Made::Unknown}, {ETIMEDOUT, Made::Unknown},    {EINTR, Made::Unknown},
        {EACCES, Made::Unknown}, {EROFS, Made::Unknown},        {ENOSPC, Made::Unknown},
        {EDQUOT, Made::Unknown}, {EMFILE, Made::Unknown},       {ENOMEM, Made::Unknown},
    };
    const QTemporaryDir folder(testenv::home() + "/apart-XXXXXX");
    const QString answer = testenv::home() + "/answer";
    for (const auto& e : errors) {
        SCOPED_TRACE(std::strerror(e.error));
        const int refused = testenv::runRefused(
            [&] {
                NameProbe asked(folder.path());
                testenv::writeBytes(answer, QByteArray::number(static_cast<int>(asked.make("Carol"))));
            },
            testenv::Calls::Opens, e.error, [](const std::string& path) { return path.ends_with("/Carol"); });
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(testenv::readBytes(answer).toInt(), static_cast<int>(e.made));
    }
}
