/*
 * Registers a gtest listener, when a folder is named in the environment, that appends one line per
 * skipped case to a file named after the program.
 */
#include "tests/support/SkipReport.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace testenv {

namespace {

// The skip's own message, on one line.
QByteArray reason(const ::testing::TestResult& result)
{
    for (int i = 0; i < result.total_part_count(); ++i) {
        const ::testing::TestPartResult& part = result.GetTestPartResult(i);
        // The first skipped part gives the reason; simplified folds its line breaks and runs of
        // spaces into single spaces.
        if (part.skipped())
            return QByteArray(part.message()).simplified();
    }
    return QByteArray();
}

class SkipLister : public ::testing::EmptyTestEventListener {
public:
    SkipLister(const QString& path, const QByteArray& program)
        : path_(path)
        , program_(program)
    {
    }

    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        if (!info.result()->Skipped())
            return;
        const QByteArray why = reason(*info.result());
        QFile list(path_);
        // The file is reopened in append mode for each case, so the lines of every case build up;
        // if it cannot be opened, the line is dropped.
        if (list.open(QIODevice::Append))
            list.write(program_ + ' ' + info.test_suite_name() + '.' + info.name() + ": "
                       + (why.isEmpty() ? QByteArray("(no reason given)") : why) + '\n');
    }

private:
    QString path_;
    QByteArray program_;
};

} // namespace

void reportSkips(const char* program)
{
    const QString folder = qEnvironmentVariable("ZANDREL_SKIPPED");
    // An unset or empty variable turns reporting off, and no listener is added.
    if (folder.isEmpty())
        return;
    const QByteArray name = QFileInfo(QString::fromLocal8Bit(program)).fileName().toLocal8Bit();
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new SkipLister(folder + u'/' + QString::fromLocal8Bit(name), name));
}

} // namespace testenv
