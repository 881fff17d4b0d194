#include "platform/Xml.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"

#include <QXmlStreamReader>

namespace Xml {

namespace {

const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString xmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        if (allowedInXml(c))
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

// Adjacent character data (text, CDATA, resolved entities) becomes one text node, as a
// document written here holds at most one text node in a row.
void appendCharacters(QDomDocument& doc, QDomNode parent, const QString& text)
{
    QDomNode last = parent.lastChild();
    if (last.isText())
        last.setNodeValue(last.nodeValue() + text);
    else
        parent.appendChild(doc.createTextNode(text));
}

// A document that nodes can be appended to: a default-constructed one stays null until
// it has created a node.
QDomDocument emptyDocument()
{
    QDomDocument doc;
    doc.createElement(QStringLiteral("root"));
    return doc;
}

} // namespace

QDomDocument parse(const QByteArray& bytes)
{
    QDomDocument doc = emptyDocument();
    QDomNode current = doc;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            QDomElement element = doc.createElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            current = current.appendChild(element);
            break;
        }
        case QXmlStreamReader::EndElement:
            current = current.parentNode();
            break;
        case QXmlStreamReader::Characters:
            if (current != doc)
                appendCharacters(doc, current, reader.text().toString());
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || doc.documentElement().isNull())
        throw XmlException(reader.errorString().toStdString());
    return doc;
}

QDomDocument load(const QString& path)
{
    return parse(Files::read(path));
}

QString toText(const QDomDocument& doc)
{
    return declaration + doc.toString(-1);
}

void save(const QDomDocument& doc, const QString& path)
{
    Files::writeAtomically(path, toText(doc).toUtf8());
}

QDomDocument newDocument(const QString& rootName)
{
    QDomDocument doc = emptyDocument();
    doc.appendChild(doc.createElement(rootName));
    return doc;
}

QString valueText(const QDomNode& node)
{
    return node.isText() ? node.nodeValue() : QString();
}

QString firstChildValue(const QDomNode& node)
{
    return valueText(node.firstChild());
}

QDomText textNode(QDomDocument& doc, const QString& text)
{
    return doc.createTextNode(xmlSafe(text));
}

QDomElement appendTextElement(QDomDocument& doc, QDomNode parent, const QString& name,
                              const QString& text)
{
    QDomElement element = doc.createElement(name);
    element.appendChild(textNode(doc, text));
    parent.appendChild(element);
    return element;
}

} // namespace Xml
