#include "tests/support/DataFiles.h"

#include "app/Logger.h"
#include "app/g.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFile>

namespace testenv {

namespace {

void empty(const QString& folder)
{
    QDir dir(folder);
    dir.removeRecursively();
    QDir().mkpath(folder);
}

} // namespace

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void clearDataFiles()
{
    empty(Folders::preferencesFolder());
    empty(Folders::logsFolder());
    MsgBox::automate();
    MsgBox::clearShown();
    g::toldResultsUnsaved = false;
    g::mainLogger = std::make_shared<Logger>();
}

QStringList logMessages()
{
    QStringList messages;
    const QString text = QString::fromUtf8(readBytes(Logger::path()));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype frameEnd = line.startsWith(u'[') ? line.indexOf(QStringLiteral("] ")) : -1;
        messages.append(frameEnd < 0 ? line : line.mid(frameEnd + 2));
    }
    return messages;
}

} // namespace testenv

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (const QString& text : texts)
        *out << ' ' << '"' << text.toStdString() << '"';
    *out << " }";
}
