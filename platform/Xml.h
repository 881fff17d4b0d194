#pragma once

#include <QDomDocument>
#include <QString>

// The XML document model of the data files, over QtXml. Documents are written with no
// whitespace between elements, and a document read back from a file written here
// serialises to the very text that was written, so check values taken of that text
// survive a load and a save.
namespace Xml {

// The game's files are three levels deep. Anything nested deeper, or larger, than these
// is damaged, and refusing it keeps a crafted file from exhausting the stack (the
// document model serialises and frees by recursion) or the time and memory of a load.
inline constexpr int maxDepth = 16;
inline constexpr qint64 maxFileBytes = 1024 * 1024;

// Raises XmlException when the bytes are not well-formed XML or are nested deeper than
// maxDepth elements. Text nodes are kept as they stand, whitespace-only ones included;
// comments and processing instructions are dropped.
QDomDocument parse(const QByteArray& bytes);

// parse() of the file; XmlException, without reading on, when the file is larger than
// maxFileBytes; NilObjectException when it cannot be read.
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
