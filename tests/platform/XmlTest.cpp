/*
 * Checks the Xml helpers that build, write, parse, load and save DOM documents. Written text
 * carries the declaration and no whitespace between elements, and parsing it gives the same text
 * back. Parsing joins text across dropped nodes, refuses nesting past maxDepth and files past the
 * read cap, and raises XmlException on malformed text.
 */
#include "platform/Xml.h"

#include "platform/Exceptions.h"
#include "platform/Files.h"
#include "tests/support/TestEnv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds a document with escaped characters in a text, a spaces-only text, and a list that mixes
// an empty element with text.
QDomDocument sample()
{
    QDomDocument doc = Xml::newDocument();
    QDomElement root = doc.documentElement();
    Xml::appendTextElement(doc, root, "name", "<Ann & \"Bo\">");
    Xml::appendTextElement(doc, root, "blank", "  ");
    QDomElement list = doc.createElement("list");
    list.appendChild(doc.createElement("item0"));
    list.appendChild(Xml::textNode(doc, "7"));
    root.appendChild(list);
    return doc;
}

} // namespace

TEST(Xml, WritesNoWhitespaceBetweenElementsAndReadsBackToTheSameText)
{
    // The written text escapes < and & in text, but leaves " and > as they are.
    const QString text = Xml::toText(sample());
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root><name>&lt;Ann &amp; \"Bo\"></name>"
                    "<blank>  </blank><list><item0/>7</list></root>");
    const QDomDocument back = Xml::parse(text.toUtf8());
    EXPECT_EQ(Xml::toText(back), text);
    EXPECT_EQ(Xml::firstChildValue(back.documentElement().firstChild()), "<Ann & \"Bo\">");
    EXPECT_EQ(Xml::firstChildValue(back.documentElement().childNodes().at(1)), "  ");
}

TEST(Xml, NodesAreTakenByPosition)
{
    // The comment is dropped, which leaves three children: a, c and the text tail.
    const QDomDocument doc = Xml::parse("<root><a><b>x</b></a><c/>tail<!-- note --></root>");
    const QDomNodeList children = doc.documentElement().childNodes();
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(Xml::firstChildValue(children.at(0)), "") << "an element is no value";
    EXPECT_EQ(Xml::firstChildValue(children.at(1)), "");
    EXPECT_EQ(Xml::valueText(children.at(2)), "tail");
    // A CDATA section and the text that follows it are read as one value.
    EXPECT_EQ(Xml::valueText(Xml::parse("<r><![CDATA[a<]]>b</r>").documentElement().firstChild()), "a<b");
}

TEST(Xml, TextThatIsNotWellFormedRaisesXmlException)
{
    // Empty text, unclosed or mismatched tags, a second root and an undeclared entity each raise
    // XmlException.
    for (const char* bad : {"", "not xml", "<root>", "<a></b>", "<root/><x/>", "<r>&bogus;</r>", "<root><a>1</a"})
        EXPECT_THROW(Xml::parse(bad), XmlException) << bad;
}

TEST(Xml, CharactersXmlCannotHoldAreLeftOutOfText)
{
    QDomDocument doc = Xml::newDocument();
    // Characters 1 and 0x1b cannot be held in XML and are left out, so "ab" comes back.
    Xml::appendTextElement(doc, doc.documentElement(), "n", QString("a") + QChar(1) + "b" + QChar(0x1b));
    EXPECT_EQ(Xml::firstChildValue(Xml::parse(Xml::toText(doc).toUtf8()).documentElement().firstChild()), "ab");
}

TEST(Xml, FilesThatCannotBeReadOrWrittenRaiseNilObjectException)
{
    const QString folder = testenv::home() + "/xmltest";
    QDir().mkpath(folder);
    EXPECT_THROW(Xml::load(folder + "/missing.xml"), NilObjectException);
    EXPECT_THROW(Xml::save(sample(), folder + "/no/such/folder.xml"), NilObjectException);
    Xml::save(sample(), folder + "/ok.xml");
    EXPECT_EQ(Xml::toText(Xml::load(folder + "/ok.xml")), Xml::toText(sample()));
}

TEST(Xml, ElementsNestedDeeperThanTheLimitAreNotWellFormed)
{
    const auto nested = [](int depth) {
        return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    };
    // maxDepth levels parse, and so do two branches of maxDepth - 1 under a root; any deeper
    // nesting raises XmlException.
    EXPECT_NO_THROW(Xml::parse(nested(Xml::maxDepth)));
    EXPECT_NO_THROW(Xml::parse("<r>" + nested(Xml::maxDepth - 1) + "<b/>" + nested(Xml::maxDepth - 1) + "</r>"));
    for (int depth : {Xml::maxDepth + 1, 4500, 100000})
        EXPECT_THROW(Xml::parse(nested(depth)), XmlException) << depth;
}

TEST(Xml, TextAroundDroppedNodesIsOneNode)
{
    // The comment, processing instruction, CDATA and entity join the text around them into one
    // node, abcde&, which comes before element s.
    const QDomDocument doc = Xml::parse("<r>a<!--x-->b<?pi x?>c<![CDATA[d]]>e&amp;<s/>f</r>");
    const QDomNodeList children = doc.documentElement().childNodes();
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(Xml::valueText(children.at(0)), "abcde&");
    EXPECT_EQ(Xml::valueText(children.at(2)), "f");
    // 100000 empty comments between the letters still leave one value of 100000 a's.
    const QByteArray pieces = "<r>" + QByteArray("a<!---->").repeated(100000) + "</r>";
    EXPECT_EQ(Xml::firstChildValue(Xml::parse(pieces).documentElement()), QString(100000, 'a'));
}

TEST(Xml, AFileLargerThanTheCapIsNotWellFormedAndIsNotReadWhole)
{
    const QString folder = testenv::home() + "/xmlcap";
    QDir().mkpath(folder);
    QFile sparse(folder + "/huge.xml");
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.write("<root>"));
    // resize makes a 4 GiB file without writing it; Files::read with a limit of 10 gives 11 bytes,
    // one past the limit.
    ASSERT_TRUE(sparse.resize(qint64(1) << 32));
    sparse.close();
    EXPECT_EQ(Files::read(sparse.fileName(), 10).size(), 11);
    EXPECT_THROW(Xml::load(sparse.fileName()), XmlException);
    QFile::remove(sparse.fileName());
}

TEST(Xml, NamesWithAPrefixAreTakenAsWrittenAndReadBack)
{
    const QDomDocument doc = Xml::parse("<r xmlns:a=\"u\"><a:x/>5</r>");
    EXPECT_EQ(doc.documentElement().firstChild().nodeName(), "a:x");
    QDomDocument copy = Xml::newDocument("r");
    copy.documentElement().appendChild(copy.createElement("a:x"));
    EXPECT_EQ(Xml::toText(Xml::parse(Xml::toText(copy).toUtf8())), Xml::toText(copy));
}
