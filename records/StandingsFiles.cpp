#include "records/StandingsFiles.h"

#include "app/CheckValue.h"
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

QString filePath(const QString& fileName)
{
    return Folders::profileFilePath(g::playerProfile, fileName);
}

QString readGuarded(const QString& path, const FileTexts& texts,
                    const std::function<void(const QDomDocument&)>& read)
{
    try {
        read(Xml::load(path));
    } catch (const XmlException&) {
        mainLog(QStringLiteral("An XML exception occured in ") + texts.xmlRoutine
                + QStringLiteral(", path ") + path);
        mainLog(QStringLiteral("The ") + texts.fileWord
                + QStringLiteral(" file is corrupt and had to be deleted.  "));
        Files::backUpAndDelete(path);
        MsgBox::notice(QStringLiteral("It seems the ") + texts.fileWord
                       + QStringLiteral(" file is corrupt and had to be deleted (after being backed up)."));
    } catch (const NilObjectException& e) {
        mainLog(QStringLiteral("A Nil object exception occurred in ") + texts.nilRoutine
                + QStringLiteral(", path ") + path);
        const auto* failure = dynamic_cast<const Files::Failure*>(&e);
        return failure ? failure->reason() : QString::fromStdString(e.what());
    }
    return QString();
}

qint32 figureValue(const QDomNode& element, const QString& path, const FileTexts& texts)
{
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
        Xml::save(doc, path);
    } catch (const Files::Failure& failure) {
        resultsNotSaved(failure);
        return false;
    }
    g::SaveHash(key, checkValue(Xml::toText(doc)));
    return true;
}

} // namespace standings
