#pragma once

#include <QDomDocument>
#include <QString>

// The XML document model of the data files, over QtXml. Documents are written with no
// whitespace between elements, and a document read back from a file written here
// serialises to the very text that was written, so check values taken of that text
// survive a load and a save.
namespace Xml {

// Raises XmlException when the bytes are not well-formed XML. Text nodes are kept as
// they stand, whitespace-only ones included; comments and processing instructions are
// dropped.
QDomDocument parse(const QByteArray& bytes);

// parse() of the file; NilObjectException when it cannot be read.
QDomDocument load(const QString& path);

// The serialised text: an XML declaration, then the document with nothing added.
QString toText(const QDomDocument& doc);

// Writes toText(doc) atomically as UTF-8; NilObjectException when that fails.
void save(const QDomDocument& doc, const QString& path);

// A new document whose document element is named rootName.
QDomDocument newDocument(const QString& rootName = QStringLiteral("root"));

// The value of a node: its text for a text node, the empty text for any other.
QString valueText(const QDomNode& node);

// The value of the node's first child, or the empty text when it has none.
QString firstChildValue(const QDomNode& node);

// A text node holding text, without the characters that XML cannot hold.
QDomText textNode(QDomDocument& doc, const QString& text);

// Appends <name>text</name> to parent and returns the new element.
QDomElement appendTextElement(QDomDocument& doc, QDomNode parent, const QString& name,
                              const QString& text);

} // namespace Xml
