// The check-value file of a profile, "Zandrel" + profile + "hashs.xml": under root, one
// element hash holding key/value pairs, an empty element named by the key followed by a
// text node with the value.

#include "app/HashFile.h"

#include "app/DamagedFile.h"
#include "app/Logger.h"
#include "app/g.h"
#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Text.h"
#include "platform/Xml.h"

#include <functional>

namespace {

QString hashPath(const QString& profile)
{
    return Folders::dataFilePath(Folders::checkValuesFile, profile);
}

void appendPair(QDomDocument& doc, QDomElement& hash, const QString& key, const QString& value)
{
    hash.appendChild(doc.createElement(key));
    hash.appendChild(Xml::textNode(doc, value));
}

// Calls visit(key node, value node) for each pair of every container under the
// document element, in document order; a lone last child belongs to no pair. visit
// returns false to stop the walk.
void forEachPair(const QDomDocument& doc,
                 const std::function<bool(const QDomNode&, const QDomNode&)>& visit)
{
    const QDomNodeList containers = doc.documentElement().childNodes();
    for (int i = 0; i < containers.size(); ++i) {
        const QDomNodeList children = containers.at(i).childNodes();
        for (int j = 0; j + 1 < children.size(); j += 2) {
            if (!visit(children.at(j), children.at(j + 1)))
                return;
        }
    }
}

// A copied value as text. A value without text (an element, an empty section) would be
// written as an empty text node, which vanishes from the file and shifts every later
// pair by one; "0" is what it reads as anyway.
QString copiedValue(const QDomNode& value)
{
    const QString text = Xml::valueText(value);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// The new file: every pair of the old one, with key's value replaced, or key's pair
// added at the end. Only pairs whose key is an element are copied, since a text node
// has no name that an element could take.
QDomDocument rebuilt(const QString& path, const QString& key, const QString& value)
{
    QDomDocument doc = Xml::newDocument();
    QDomElement hash = doc.createElement(QStringLiteral("hash"));
    doc.documentElement().appendChild(hash);
    bool found = false;
    if (Files::exists(path)) {
        forEachPair(Xml::load(path), [&](const QDomNode& k, const QDomNode& v) {
            if (k.nodeName() == key) {
                appendPair(doc, hash, key, value);
                found = true;
            } else if (k.isElement()) {
                appendPair(doc, hash, k.nodeName(), copiedValue(v));
            }
            return true;
        });
    }
    if (!found)
        appendPair(doc, hash, key, value);
    return doc;
}

// After a corrupt file has been set aside, the value just computed still describes a
// data file that was written correctly, so it starts the new file.
bool saveFresh(const QString& path, const QString& key, const QString& value)
{
    try {
        Xml::save(rebuilt(QString(), key, value), path);
        return true;
    } catch (const NilObjectException&) {
        mainLog(QStringLiteral("A Nil object exception occurred in g.SaveHash(), path ") + path);
    }
    return false;
}

} // namespace

namespace g {

bool SaveHash(const QString& key, qint32 value)
{
    const QString path = hashPath(playerProfile);
    const QString text = QString::number(value);
    try {
        Xml::save(rebuilt(path, key, text), path);
        return true;
    } catch (const XmlException&) {
        mainLog(QStringLiteral("An XML exception occured in g.SaveHash(), path ") + path);
        const Files::SetAside setAside =
            setAsideDamaged(path, QStringLiteral("It seems the hash file for ") + playerProfile
                                      + QStringLiteral(" is corrupt and had to be deleted (after it as backed up).  "
                                                       "Sadly, this renders all records invalid.  "
                                                       "Please contact developer for questions."));
        if (!setAside.backup.isEmpty()) {
            mainLog(QStringLiteral("Copied to ") + setAside.backup);
            return saveFresh(path, key, text);
        }
    } catch (const NilObjectException&) {
        mainLog(QStringLiteral("A Nil object exception occurred in g.SaveHash(), path ") + path);
    }
    return false;
}

qint32 LoadHash(const QString& key)
{
    return LoadHash(key, playerProfile);
}

qint32 LoadHash(const QString& key, const QString& profile)
{
    return ReadHash(key, profile).value_or(0);
}

std::optional<qint32> ReadHash(const QString& key, const QString& profile)
{
    const QString path = hashPath(profile);
    try {
        if (!Files::exists(path))
            return 0;
        qint32 value = 0;
        forEachPair(Xml::load(path), [&](const QDomNode& k, const QDomNode& v) {
            if (k.nodeName() != key)
                return true;
            value = Text::toInt32(Xml::valueText(v));
            return false;
        });
        return value;
    } catch (const XmlException&) {
        mainLog(QStringLiteral("An XML exception occured in g.LoadHash(), path ") + path);
        mainLog(QStringLiteral("Backing up the hash file to .backup and deleteing the corrupt file."));
        if (const Files::SetAside setAside = Files::backUpAndDelete(path); setAside.backup.isEmpty())
            mainLog(QStringLiteral("Could not set aside ") + path + QStringLiteral(": ") + setAside.reason);
        return 0;
    } catch (const NilObjectException&) {
        mainLog(QStringLiteral("A Nil object exception occurred in g.LoadHash(), path ") + path);
    }
    return std::nullopt;
}

} // namespace g
