#pragma once

// What the records file and the averages file share: the guarded read, the value of a
// figure's element and the write with its check value.

#include <QDomDocument>
#include <QString>

#include <functional>

#include "platform/Files.h"

namespace standings {

// The texts that name a file and its reading routine in log lines and the notice.
struct FileTexts {
    QString xmlRoutine;  // in "An XML exception occured in <routine>, path ..."
    QString nilRoutine;  // in "A Nil object exception occurred in <routine>, path ..."
    QString fileWord;    // "records" or "averages"
};

QString filePath(const QString& fileName);

// Loads the file and hands it to read. A file that is not XML (or that read finds
// damaged, raising XmlException) is logged, set aside as ".backup" and deleted, with a
// notice; one that cannot be read is logged, and the result is then the reason the
// system gave. The result is the empty text otherwise. A missing file is the caller's
// business.
QString readGuarded(const QString& path, const FileTexts& texts,
                    const std::function<void(const QDomDocument&)>& read);

// The number held by a figure's element. An element without a value reads as 0 with
// one log line, and reading goes on, so that nothing that could be read is lost.
qint32 figureValue(const QDomNode& element, const QString& path, const FileTexts& texts);

// Writes the document and stores its check value under key. A file that cannot be
// written is logged, and the first such failure of the run is shown to the player; the
// result is then false and the old file and its check value stay as they were.
bool saveWithCheckValue(const QDomDocument& doc, const QString& path, const QString& key);

// Tells the player, once a run, that results are not being kept: the file and the
// reason the system gave.
void tellResultsUnsaved(const QString& path, const QString& reason);

// A results file that could not be written, or whose folder could not be synced: logged,
// and told once a run.
void resultsNotSaved(const Files::Failure& failure);

} // namespace standings
