#include "app/Logger.h"

#include "app/g.h"

#include "platform/Folders.h"
#include "platform/Text.h"

#include <QDateTime>
#include <QFile>

void Logger::Log(const QString& message)
{
    const QDateTime now = QDateTime::currentDateTime();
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
