#include "platform/Xml.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "platform/Text.h"

#include <QXmlStreamReader>

#include <string>

namespace Xml {

namespace {

const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A document that nodes can be appended to: a default-constructed one stays null until
// it has created a node.
QDomDocument emptyDocument()
{
    QDomDocument doc;
    doc.createElement(QStringLiteral("root"));
    return doc;
}

// Builds the document from the reader's tokens. Adjacent character data (text, CDATA,
// resolved entities, text on both sides of a dropped comment) becomes one text node, as
// a document written here holds at most one text node in a row; it is gathered before
// the node is made, so a run of many small pieces costs no more than its length. An
// empty CDATA section still makes a node: readers take nodes by position.
class DocumentBuilder {
public:
    void startElement(const QString& name, const QXmlStreamAttributes& attributes)
    {
        if (++depth > maxDepth)
            throw XmlException("elements nested deeper than " + std::to_string(maxDepth));
        appendPendingText();
        QDomElement element = doc.createElement(name);
        for (const QXmlStreamAttribute& attribute : attributes)
            element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        current = current.appendChild(element);
    }

    void endElement()
    {
        --depth;
        appendPendingText();
        current = current.parentNode();
    }

    void characters(QStringView text)
    {
        if (current != doc) {
            pendingText += text;
            hasPendingText = true;
        }
    }

    QDomDocument document() const
    {
        if (doc.documentElement().isNull())
            throw XmlException("no document element");
        return doc;
    }

private:
    void appendPendingText()
    {
        if (hasPendingText)
            current.appendChild(doc.createTextNode(pendingText));
        pendingText.clear();
        hasPendingText = false;
    }

    QDomDocument doc = emptyDocument();
    QDomNode current = doc;
    QString pendingText;
    bool hasPendingText = false;
    int depth = 0;
};

} // namespace

QDomDocument parse(const QByteArray& bytes)
{
    DocumentBuilder builder;
    QXmlStreamReader reader(bytes);
    // The data files use no namespaces: a name is taken as written, prefix and all, so a
    // document rewritten here never names a prefix that it no longer declares.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            builder.startElement(reader.qualifiedName().toString(), reader.attributes());
            break;
        case QXmlStreamReader::EndElement:
            builder.endElement();
            break;
        case QXmlStreamReader::Characters:
            builder.characters(reader.text());
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        throw XmlException(reader.errorString().toStdString());
    return builder.document();
}

QDomDocument load(const QString& path)
{
    const QByteArray bytes = Files::read(path, maxFileBytes);
    if (bytes.size() > maxFileBytes)
        throw XmlException("larger than " + std::to_string(maxFileBytes) + " bytes");
    return parse(bytes);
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
    return doc.createTextNode(Text::withoutNonXmlCharacters(text));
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
