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

} // namespace

namespace FuzzChecks {

// A target by its name in the names of its cases' results.
void PrintTo(const Target& target, std::ostream* out)
{
    *out << target.name;
}

} // namespace FuzzChecks

namespace {

// Each target's seeds (files the game writes) and every input that once broke one of
// its properties keep all of them. A target with no input to replay fails: its inputs
// went missing.
class FuzzInputs : public ::testing::TestWithParam<FuzzChecks::Target> {};

TEST_P(FuzzInputs, KeepEveryProperty)
{
    const FuzzChecks::Target& target = GetParam();
    int replayed = 0;
    for (const char* kind : {"seeds", "regressions"}) {
        const QDir folder(QCoreApplication::applicationDirPath() + "/fuzz-inputs/" + kind + "/" + target.name);
        for (const QString& name : folder.entryList(QDir::Files)) {
            SCOPED_TRACE(std::string(kind) + "/" + target.name + "/" + name.toStdString());
            testenv::clearDataFiles();
            FuzzChecks::prepare();
            EXPECT_EQ(target.check(contents(folder.filePath(name))), QString());
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no input of " << target.name << " in tools/fuzz/seeds or tools/fuzz/regressions";
}

INSTANTIATE_TEST_SUITE_P(EachTarget, FuzzInputs, ::testing::ValuesIn(FuzzChecks::targets()),
                         [](const ::testing::TestParamInfo<FuzzChecks::Target>& info) { return std::string(info.param.name); });

} // namespace
