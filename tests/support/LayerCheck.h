#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace layers {

// What the build compiles: each source file and header (its path from the source root)
// with the targets that list it.
using BuildSources = std::multimap<QString, QString>;

// Reads the list that CMake writes for this check: a first line "source <root folder>",
// then one line "<target> <path from the root>" per source of a target.
struct BuildList {
    QString root;
    BuildSources sources;
};
BuildList readBuildList(const QString& path);

// Every place where the sources under `root` leave the layer table of `design` (the text
// of docs/design.md, whose "## Layers" section holds the table), one line each:
// - the table itself: a link to a target it has no row for, to a layer above, or in a circle;
// - a file that no row holds, or that the build puts in a target of another row;
// - an include through "..";
// - an include that the compiler finds beside the including file, of another target;
// - an include of a header of a target that the including row does not link.
// The build already refuses an include of a target not linked; this holds the targets to
// the table, and closes the two ways round the build's include folders.
QStringList problems(const QString& root, const QString& design, const BuildSources& sources);

} // namespace layers
