/*
 * Resets what the data files and recorded state hold between test cases, and reads back what a
 * case left: the log's messages and the texts of the recorded message boxes.
 */
#include "tests/support/DataFiles.h"

#include "app/Logger.h"
#include "app/g.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"

#include <QDir>

namespace testenv {

namespace {

void empty(const QString& folder)
{
    QDir dir(folder);
    // Removing then recreating leaves the folder present and empty, even when it did not exist
    // before.
    dir.removeRecursively();
    QDir().mkpath(folder);
}

} // namespace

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
        // A line "[x] Saved" gives "Saved"; a line without a leading "[" or without "] " is kept
        // whole.
        const qsizetype frameEnd = line.startsWith(u'[') ? line.indexOf(QStringLiteral("] ")) : -1;
        messages.append(frameEnd < 0 ? line : line.mid(frameEnd + 2));
    }
    return messages;
}

QStringList noticesShown()
{
    QStringList texts;
    for (const MsgBox::Shown& box : MsgBox::shown())
        texts.append(box.text);
    return texts;
}

} // namespace testenv
