#include "tools/fuzz/FuzzChecks.h"

#include "tests/support/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each target's seeds (files the game writes) and every input that once broke one of
// its properties keep all of them.
TEST(FuzzInputs, KeepEveryProperty)
{
    int replayed = 0;
    for (const FuzzChecks::Target& target : FuzzChecks::targets()) {
        for (const char* kind : {"seeds", "regressions"}) {
            const QDir folder(QCoreApplication::applicationDirPath() + "/fuzz-inputs/" + kind + "/" + target.name);
            for (const QString& name : folder.entryList(QDir::Files)) {
                SCOPED_TRACE(std::string(target.name) + "/" + name.toStdString());
                testenv::clearDataFiles();
                FuzzChecks::prepare();
                EXPECT_EQ(target.check(contents(folder.filePath(name))), QString());
                ++replayed;
            }
        }
    }
    EXPECT_GT(replayed, 0);
}

} // namespace
