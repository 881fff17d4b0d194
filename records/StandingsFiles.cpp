/*
 * Handles the records and averages files of the current profile: it builds their paths, loads them
 * under a guard, sets a damaged file aside, reads one figure's number and saves a file with its
 * check value. The guarded read and the set-aside return the empty text when writing may go on, or
 * else the reason it may not. A save that fails goes to resultsNotSaved, which logs it and hands
 * it to tellResultsUnsaved. g::toldResultsUnsaved makes sure the player sees at most one notice
 * per run.
 */
#include "records/StandingsFiles.h"

#include "app/CheckValue.h"
#include "app/DamagedFile.h"
#include "app/HashFile.h"
#include "app/Logger.h"
#include "app/g.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"
#include "platform/Xml.h"

namespace standings {

QString filePath(const Folders::DataFile& file)
{
    return Folders::dataFilePath(file, g::playerProfile);
}

namespace {

// Why a file that could not be set aside is not written, for the notice of the save it stops.
QString refusedWrite(const QString& path)
{
    // If checkReplaceable throws, the path cannot be replaced, and its reason becomes the refusal.
    // If it does not throw, the result is empty and writing may go on.
    try {
        Files::checkReplaceable(path);
    } catch (const Files::Failure& failure) {
        return failure.reason();
    }
    return QString();
}

} // namespace

QString setAside(const QString& path, const FileTexts& texts)
{
    mainLog(QStringLiteral("The ") + texts.fileWord
            + QStringLiteral(" file is corrupt and had to be deleted.  "));
    const Files::SetAside setAside = setAsideDamaged(
        path,
        QStringLiteral("It seems the ") + texts.fileWord
            + QStringLiteral(" file is corrupt and had to be deleted (after being backed up)."),
        false);
    // An empty backup path means no copy was made. Writing is then refused only if the path also
    // cannot be replaced.
    return setAside.backup.isEmpty() ? refusedWrite(path) : QString();
}

QString readGuarded(const QString& path, const FileTexts& texts,
                    const std::function<void(const QDomDocument&)>& read)
{
    try {
        read(Xml::load(path));
    } catch (const XmlException&) {
        mainLog(QStringLiteral("An XML exception occured in ") + texts.xmlRoutine
                + QStringLiteral(", path ") + path);
        if (QString refused = setAside(path, texts); !refused.isEmpty())
            return refused;
    } catch (const NilObjectException& e) {
        mainLog(QStringLiteral("A Nil object exception occurred in ") + texts.nilRoutine
                + QStringLiteral(", path ") + path);
        // Unlike an XML failure, this one leaves the file in place. The reason is a
        // Files::Failure's own reason if it is one, and otherwise the exception's what() text.
        const auto* failure = dynamic_cast<const Files::Failure*>(&e);
        return failure ? failure->reason() : QString::fromStdString(e.what());
    }
    return QString();
}

qint32 figureValue(const QDomNode& element, const QString& path, const FileTexts& texts)
{
    // An element with no children, such as an empty one, gives 0 here rather than stopping the
    // load.
    if (!element.hasChildNodes()) {
        mainLog(QStringLiteral("A Nil object exception occurred in ") + texts.nilRoutine
                + QStringLiteral(", path ") + path);
        return 0;
    }
    return Text::toInt32(Xml::firstChildValue(element));
}

// Once a run: when one save of the results fails, the next ones (an average at every
// show) mostly fail too, and one notice says all the player needs to know.
void tellResultsUnsaved(const QString& path, const QString& reason)
{
    // The flag is set before the notice is shown, so any later call in this run returns at once.
    if (g::toldResultsUnsaved)
        return;
    g::toldResultsUnsaved = true;
    MsgBox::notice(QStringLiteral("Your game results could not be saved in the file ") + path
                   + QStringLiteral(" (") + reason
                   + QStringLiteral(").  You can play on, but results are not kept while the file cannot be written."));
}

void resultsNotSaved(const Files::Failure& failure)
{
    mainLog(QStringLiteral("Not saved: ") + QString::fromStdString(failure.what()));
    tellResultsUnsaved(failure.path(), failure.reason());
}

bool saveWithCheckValue(const QDomDocument& doc, const QString& path, const QString& key)
{
    try {
        // Only Files::Failure is caught here, and any other exception propagates to the caller.
        Xml::save(doc, path);
    } catch (const Files::Failure& failure) {
        resultsNotSaved(failure);
        return false;
    }
    // Runs only after a successful save. The check value is computed from the document's text, not
    // by reading the file back.
    g::SaveHash(key, checkValue(Xml::toText(doc)));
    return true;
}

} // namespace standings
