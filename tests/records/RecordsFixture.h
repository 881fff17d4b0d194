/*
 * Gives the records tests a known starting state and helpers to write and inspect files in the
 * current profile's folder. The helpers resolve paths from g::playerProfile at call time, so a
 * test that changes the profile works on that profile's files from then on.
 */
#pragma once

#include "app/g.h"
#include "platform/Folders.h"
#include "platform/Xml.h"
#include "tests/support/DataFiles.h"

#include <gtest/gtest.h>

// A clean preferences folder, the profile "Ann" and the standard rules at strength 1.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::clearDataFiles();
        g::playerProfile = "Ann";
        g::computerAbility = g::strengthProfessor;
        g::sumDesired15 = 15;
        g::sumDesired31 = 31;
        g::random15 = g::random31 = g::cardSwap = g::pegFlushes = false;
    }

    static QString path(const QString& fileName)
    {
        return Folders::profileFilePath(g::playerProfile, fileName);
    }

    // name=value for each child of the file's root; a list shows its children joined.
    static QStringList elements(const QString& fileName)
    {
        QStringList out;
        const QDomNodeList children = Xml::load(path(fileName)).documentElement().childNodes();
        for (int i = 0; i < children.size(); ++i) {
            QStringList parts;
            for (QDomNode n = children.at(i).firstChild(); !n.isNull(); n = n.nextSibling())
                parts.append(n.isText() ? n.nodeValue() : "<" + n.nodeName() + ">");
            out.append(children.at(i).nodeName() + "=" + parts.join(""));
        }
        return out;
    }

    static void writeFile(const QString& fileName, const QString& rootChildren)
    {
        // The given children are wrapped in one root element, the layout the store reads.
        testenv::writeBytes(path(fileName), ("<root>" + rootChildren + "</root>").toUtf8());
    }
};
