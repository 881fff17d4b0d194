/*
 * Checks the sources the build lists against the layer table in the design text. readTable turns
 * the table's rows into files, targets and links; Check maps each target to its row, then works
 * out for each row every row its links reach, before any file is checked, because the include
 * checks read those sets. problems runs the membership check first, then reads each file's quoted
 * includes once, and every check appends to one list returned at the end. Each file's row is
 * looked up once and kept, so a file no row holds is reported once.
 */
#include "tests/support/LayerCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <limits>
#include <vector>

namespace layers {
namespace {

// One row of the table: cells 1 to 4 of a line, in order layer, files, targets, links, each name
// written between backticks.
struct Row {
    QString layer;     // "1" at the bottom, or "-" for what stands beside the layers
    QStringList files; // "folder/", "folder/File.h", or "folder/Name" for Name.h and Name.cpp
    QStringList targets;
    QStringList links;
};

QStringList backticked(const QString& cell)
{
    static const QRegularExpression name(QStringLiteral("`([^`]+)`"));
    QStringList names;
    QRegularExpressionMatchIterator it = name.globalMatch(cell);
    while (it.hasNext())
        names.append(it.next().captured(1));
    return names;
}

std::vector<Row> readTable(const QString& design)
{
    std::vector<Row> rows;
    const QStringList lines = design.split(u'\n');
    bool inTable = false;
    // When the heading is missing, indexOf gives -1, so i starts at 0 and the loop never runs,
    // leaving no rows.
    for (qsizetype i = lines.indexOf(QStringLiteral("## Layers")) + 1; i > 0 && i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.startsWith(u'|')) {
            // A heading before any table line ends the search; once the table has begun, its first
            // non-table line ends it.
            if (inTable || line.startsWith(QStringLiteral("## ")))
                break;
            continue;
        }
        inTable = true;
        const QStringList cells = line.split(u'|');
        const QString layer = cells.value(1).trimmed();
        // A line "| a | b | c | d |" splits into 6 cells, with empty ones at both ends, so fewer
        // than 6 means a short row; the header and its --- separator are skipped.
        if (cells.size() < 6 || layer == QStringLiteral("layer") || layer.startsWith(QStringLiteral("---")))
            continue;
        rows.push_back({layer, backticked(cells[2]), backticked(cells[3]), backticked(cells[4])});
    }
    return rows;
}

// How closely a pattern of the table names a file: a file, or a name of a header and its
// source, beats any folder, and a deeper folder beats the one above it; 0 when it does not.
int closeness(const QString& pattern, const QString& file)
{
    // A folder scores its own length, so for "app/ui/W.cpp" the pattern "app/ui/" (7) beats "app/"
    // (4).
    if (pattern.endsWith(u'/'))
        return file.startsWith(pattern) ? int(pattern.size()) : 0;
    const QFileInfo info(file);
    // "app/Catalog" names both app/Catalog.h and app/Catalog.cpp, because the path and the base
    // name without suffixes are joined back together.
    const bool named = file == pattern || info.path() + u'/' + info.completeBaseName() == pattern;
    return named ? std::numeric_limits<int>::max() : 0;
}

class Check {
public:
    Check(const QString& root, const QString& design)
        : root_(root)
        , rows_(readTable(design))
    {
        if (rows_.empty())
            problems_.append(QStringLiteral("docs/design.md: no layer table under \"## Layers\""));
        for (int r = 0; r < int(rows_.size()); ++r) {
            for (const QString& target : rows_[r].targets)
                rowOfTarget_[target] = r;
        }
        // Every target must already be in rowOfTarget_ before any reach is computed, since
        // reachFrom follows links through that map.
        for (int r = 0; r < int(rows_.size()); ++r)
            reach_.push_back(reachFrom(r));
    }

    void checkMembers(const BuildSources& sources)
    {
        for (const auto& [file, target] : sources) {
            const auto it = rowOfTarget_.find(target);
            // rowOf is called even when the target has no row, so a file no row holds is still
            // reported from here.
            const int row = rowOf(file);
            if (it != rowOfTarget_.end() && row >= 0 && it->second != row)
                problems_.append(file + ": the build puts it in " + target + ", the layer table in " + name(row));
        }
    }

    void checkIncludes(const QString& file)
    {
        QFile source(root_ + u'/' + file);
        if (!source.open(QIODevice::ReadOnly)) {
            problems_.append(file + ": listed by the build but cannot be read");
            return;
        }
        static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                                QRegularExpression::MultilineOption);
        QRegularExpressionMatchIterator it = include.globalMatch(QString::fromUtf8(source.readAll()));
        while (it.hasNext())
            checkInclude(file, it.next().captured(1));
    }

    QStringList problems() const { return problems_; }

private:
    QSet<int> reachFrom(int start)
    {
        // Each test program is held by the build to what tests/CMakeLists.txt links.
        if (rows_[start].files.contains(QStringLiteral("tests/"))) {
            QSet<int> all;
            for (int r = 0; r < int(rows_.size()); ++r)
                all.insert(r);
            return all;
        }
        QSet<int> seen{start};
        std::vector<int> todo{start};
        while (!todo.empty()) {
            const int row = todo.back();
            todo.pop_back();
            for (const QString& link : rows_[row].links) {
                const auto it = rowOfTarget_.find(link);
                if (it == rowOfTarget_.end()) {
                    // Missing and upward links are reported only for the start row's own links, so
                    // each is named once and not again for every row that reaches it.
                    if (row == start)
                        problems_.append("layer table: " + name(row) + " links " + link + ", which has no row");
                    continue;
                }
                if (row == start && above(it->second, row))
                    problems_.append("layer table: " + name(row) + " links " + link + ", which is above it");
                // Any reached row that links back to start closes a circle; every row on the
                // circle reports it as its own start.
                if (it->second == start)
                    problems_.append("layer table: " + name(start) + " links itself, through " + name(row));
                if (!seen.contains(it->second)) {
                    seen.insert(it->second);
                    todo.push_back(it->second);
                }
            }
        }
        return seen;
    }

    bool above(int linked, int linking) const
    {
        bool numbered = false;
        const int linkingLayer = rows_[linking].layer.toInt(&numbered);
        // A "-" layer never counts as above or below: the linking side must parse as a number, and
        // a "-" on the linked side parses as 0.
        return numbered && rows_[linked].layer.toInt() > linkingLayer;
    }

    QString name(int row) const
    {
        return rows_[row].targets.isEmpty() ? rows_[row].files.join(u' ') : rows_[row].targets.first();
    }

    int rowOf(const QString& file)
    {
        // The cache keeps -1 too, so a file with no row, or with two, adds its problem once.
        const auto known = rowOfFile_.find(file);
        if (known != rowOfFile_.end())
            return known->second;
        int best = -1;
        int bestCloseness = 0;
        bool tie = false;
        for (int r = 0; r < int(rows_.size()); ++r) {
            for (const QString& pattern : rows_[r].files) {
                const int c = closeness(pattern, file);
                if (c > bestCloseness) {
                    best = r;
                    bestCloseness = c;
                    tie = false;
                } else if (c > 0 && c == bestCloseness && r != best) {
                    tie = true;
                }
            }
        }
        if (best < 0)
            problems_.append(file + ": no row of the layer table holds it");
        if (tie) {
            problems_.append(file + ": two rows of the layer table hold it");
            best = -1;
        }
        rowOfFile_[file] = best;
        return best;
    }

    void checkInclude(const QString& file, const QString& header)
    {
        if (header.split(u'/').contains(QStringLiteral(".."))) {
            problems_.append(file + ": includes \"" + header + "\" through ..");
            return;
        }
        const int from = rowOf(file);
        const QString beside = QDir::cleanPath(QFileInfo(file).path() + u'/' + header);
        // A quoted include is looked up first beside the including file, so "W.h" from
        // app/ui/W.cpp finds app/ui/W.h even if that header belongs to another target; the
        // function returns whether or not that is a problem.
        if (beside != header && QFileInfo::exists(root_ + u'/' + beside)) {
            const int to = rowOf(beside);
            if (from >= 0 && to >= 0 && to != from)
                problems_.append(file + ": includes \"" + header + "\" from beside it, a header of " + name(to)
                                 + "; only a header of its own target may be named so");
            return;
        }
        // A header found neither beside the file nor under the root is not held to the table.
        if (!QFileInfo::exists(root_ + u'/' + header))
            return; // made by the build (moc) or the system's
        const int to = rowOf(header);
        // The tests row reaches every row, so its files may include any header.
        if (from >= 0 && to >= 0 && !reach_[from].contains(to))
            problems_.append(file + ": includes \"" + header + "\" of " + name(to) + ", which " + name(from)
                             + " does not link");
    }

    QString root_;
    std::vector<Row> rows_;
    std::map<QString, int> rowOfTarget_;
    std::map<QString, int> rowOfFile_;
    std::vector<QSet<int>> reach_;
    QStringList problems_;
};

} // namespace

// A file that cannot be opened yields an empty list, with no root and no sources.
BuildList readBuildList(const QString& path)
{
    BuildList list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return list;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype space = line.indexOf(u' ');
        if (space < 0)
            continue;
        const QString first = line.left(space);
        const QString rest = line.mid(space + 1);
        // Any other first word is a target, stored under the path so that one file's targets sit
        // together in the multimap.
        if (first == QStringLiteral("source"))
            list.root = rest;
        else
            list.sources.emplace(rest, first);
    }
    return list;
}

QStringList problems(const QString& root, const QString& design, const BuildSources& sources)
{
    Check check(root, design);
    check.checkMembers(sources);
    // The multimap is sorted by file, so a file listed by several targets comes in a run;
    // comparing with the previous file reads its includes once.
    QString previous;
    for (const auto& [file, target] : sources) {
        if (file != previous)
            check.checkIncludes(file);
        previous = file;
    }
    return check.problems();
}

} // namespace layers
