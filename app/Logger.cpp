#include "app/Logger.h"

#include "app/g.h"

#include "platform/Folders.h"
#include "platform/Text.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

void Logger::Log(const QString& message)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Opening a FIFO (or a device) to write may wait for ever for a reader: only a
    // regular file, or none yet, takes the line.
    const QFileInfo existing(path());
    if (existing.exists() && !existing.isFile())
        return;
    QFile file(path());
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    const QString line = u'[' + Text::shortDate(now) + QStringLiteral(" - ") + Text::longTime(now)
        + QStringLiteral("] ") + message + u'\n';
    file.write(line.toUtf8());
}

QString Logger::path()
{
    return Folders::logsFolder() + QStringLiteral("/Cribbage.log");
}

void mainLog(const QString& message)
{
    if (g::mainLogger)
        g::mainLogger->Log(message);
}
