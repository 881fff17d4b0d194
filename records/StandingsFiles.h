#pragma once

// What the records file and the averages file share: the guarded read, the value of a
// figure's element and the write with its check value.

#include "platform/Folders.h"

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

// The data file of the current profile.
QString filePath(const Folders::DataFile& file);

// Sets a damaged file aside as ".backup" (the next free copy) and deletes it, with a
// log line and the player's notice. When no copy could be made the file is still in
// place, no notice claims a copy, and the result is why it is not to be written; the
// empty text otherwise.
QString setAside(const QString& path, const FileTexts& texts);

// Loads the file and hands it to read. A file that is not XML (or that read finds
// damaged, raising XmlException) is logged, set aside as ".backup" and deleted, with a
// notice; one that cannot be read, or a damaged one that could not be set aside, is
// logged, and the result is then the reason it is not to be written. The result is the
// empty text otherwise. A missing file is the caller's business.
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
