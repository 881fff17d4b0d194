/*
 * Tests layers::problems. It takes a design text holding a layer table, a source folder, and each
 * source's build target, and it returns one line for each file, include or table link that breaks
 * the layering. Each test writes a small tree or edits a small table, then compares the whole
 * report joined into lines, so the order of the problems is checked as well as their text.
 */
#include "tests/support/LayerCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One problem a line, so that a failure reads as the check's own report.
std::string lines(const QStringList& problems)
{
    // Joining with newlines lets a failure show each problem on a line of its own.
    return problems.join(u'\n').toStdString();
}

void writeText(const QString& path, const QByteArray& text)
{
    // Creates the file's parent folders, so paths such as "platform/Text.h" can be written into an
    // empty temporary folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
}

// Rows match by file prefix. "platform/Text" places Text.h and Text.cpp in core, while every other
// platform file, such as Sound.cpp, falls under "platform/" in widgets.
const char* const smallTable = R"(# Design
## Layers
| layer | files | target | links | what lives there |
|---|---|---|---|---|
| 1 | `platform/Text` | `core` | Qt Core | texts |
| 1 | `platform/` | `widgets` | `core`, Qt Widgets | message boxes |
| 2 | `app/` | `app` | `widgets` | the log |

## Next section
)";

// A small tree that goes round the layers in each way the compiler allows: a header named
// from beside the includer, a path through "..", a header of a layer not linked, and a file
// that the build and the table place in different targets.
TEST(Layers, EachWayRoundTheTableIsFound)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const std::pair<const char*, const char*> files[] = {
        {"platform/Text.h", ""},
        {"platform/Text.cpp", "#include \"platform/Text.h\"\n#include \"MsgBox.h\"\n  #  include \"platform/MsgBox.h\"\n"},
        {"platform/MsgBox.h", "#include <QString>\n"},
        {"platform/MsgBox.cpp", "#include \"MsgBox.h\"\n#include \"platform/Text.h\"\n"},
        {"platform/Sound.cpp", "#include \"Text.h\"\n"},
        {"app/Log.cpp", "#include \"../platform/Text.h\"\n#include \"platform/MsgBox.h\"\n#include \"moc_Log.cpp\"\n"},
        {"misc/Loose.cpp", ""},
    };
    for (const auto& [path, text] : files)
        writeText(root.filePath(path), text);
    const layers::BuildSources sources = {
        {"platform/Text.h", "core"},       {"platform/Text.cpp", "core"},   {"platform/MsgBox.h", "widgets"},
        {"platform/MsgBox.cpp", "widgets"}, {"platform/Sound.cpp", "core"}, {"app/Log.cpp", "app"},
        {"misc/Loose.cpp", "loose"},
    };
    EXPECT_EQ(lines(layers::problems(root.path(), smallTable, sources)),
              lines({
                  "misc/Loose.cpp: no row of the layer table holds it",
                  "platform/Sound.cpp: the build puts it in core, the layer table in widgets",
                  "app/Log.cpp: includes \"../platform/Text.h\" through ..",
                  "platform/Sound.cpp: includes \"Text.h\" from beside it, a header of core; only a header of "
                  "its own target may be named so",
                  "platform/Text.cpp: includes \"MsgBox.h\" from beside it, a header of widgets; only a header of "
                  "its own target may be named so",
                  "platform/Text.cpp: includes \"platform/MsgBox.h\" of widgets, which core does not link",
              }));
}

TEST(Layers, ATableThatLinksUpwardsInACircleOrToNoRowIsFound)
{
    QString table = smallTable;
    // The edits make core link app, a layer above it, and make app link "gone", which has no row.
    // Together they close circles through all three layers.
    table.replace("| Qt Core |", "| `app`, Qt Core |").replace("| `widgets` | the log", "| `widgets`, `gone` | the log");
    EXPECT_EQ(lines(layers::problems(QDir::tempPath(), table, {})),
              "layer table: core links app, which is above it\n"
              "layer table: core links itself, through widgets\n"
              "layer table: widgets links itself, through app\n"
              "layer table: app links gone, which has no row\n"
              "layer table: app links itself, through core");
    // Text with no table under "## Layers" gives a single problem naming docs/design.md.
    EXPECT_EQ(lines(layers::problems(QDir::tempPath(), "# Design\n", {})),
              "docs/design.md: no layer table under \"## Layers\"");
}

} // namespace
