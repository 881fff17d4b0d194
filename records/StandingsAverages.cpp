// The averages file, "Zandrel" + profile + "Averages.xml": under root, 72 elements, a
// running sum and its count for each averages key. A store may write the file back only
// when it found none or exactly 72 elements, so a file it did not understand is never
// overwritten. A file of another size is read as it stands (the records window shows
// it, and writes nothing), but the update that follows sets it aside like a damaged file
// and starts a fresh one: kept as it was, it would drop every later score.

#include "app/HashFile.h"
#include "records/StandingsConnection.h"

#include "app/Logger.h"
#include "app/g.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Xml.h"
#include "records/StandingsFiles.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

using S = StandingsConnection;

struct AverageField {
    const char* element;
    qint32 S::*field;
};

// File order: rules d, c; strength n, e, g; side p, o; kind h, p, c; each sum before
// its count.
const AverageField averageFields[] = {
    {"dnph", &S::ii_dnph}, {"dnphCount", &S::ii_dnphCount},
    {"dnpp", &S::ii_dnpp}, {"dnppCount", &S::ii_dnppCount},
    {"dnpc", &S::ii_dnpc}, {"dnpcCount", &S::ii_dnpcCount},
    {"dnoh", &S::ii_dnoh}, {"dnohCount", &S::ii_dnohCount},
    {"dnop", &S::ii_dnop}, {"dnopCount", &S::ii_dnopCount},
    {"dnoc", &S::ii_dnoc}, {"dnocCount", &S::ii_dnocCount},
    {"deph", &S::ii_deph}, {"dephCount", &S::ii_dephCount},
    {"depp", &S::ii_depp}, {"deppCount", &S::ii_deppCount},
    {"depc", &S::ii_depc}, {"depcCount", &S::ii_depcCount},
    {"deoh", &S::ii_deoh}, {"deohCount", &S::ii_deohCount},
    {"deop", &S::ii_deop}, {"deopCount", &S::ii_deopCount},
    {"deoc", &S::ii_deoc}, {"deocCount", &S::ii_deocCount},
    {"dgph", &S::ii_dgph}, {"dgphCount", &S::ii_dgphCount},
    {"dgpp", &S::ii_dgpp}, {"dgppCount", &S::ii_dgppCount},
    {"dgpc", &S::ii_dgpc}, {"dgpcCount", &S::ii_dgpcCount},
    {"dgoh", &S::ii_dgoh}, {"dgohCount", &S::ii_dgohCount},
    {"dgop", &S::ii_dgop}, {"dgopCount", &S::ii_dgopCount},
    {"dgoc", &S::ii_dgoc}, {"dgocCount", &S::ii_dgocCount},
    {"cnph", &S::ii_cnph}, {"cnphCount", &S::ii_cnphCount},
    {"cnpp", &S::ii_cnpp}, {"cnppCount", &S::ii_cnppCount},
    {"cnpc", &S::ii_cnpc}, {"cnpcCount", &S::ii_cnpcCount},
    {"cnoh", &S::ii_cnoh}, {"cnohCount", &S::ii_cnohCount},
    {"cnop", &S::ii_cnop}, {"cnopCount", &S::ii_cnopCount},
    {"cnoc", &S::ii_cnoc}, {"cnocCount", &S::ii_cnocCount},
    {"ceph", &S::ii_ceph}, {"cephCount", &S::ii_cephCount},
    {"cepp", &S::ii_cepp}, {"ceppCount", &S::ii_ceppCount},
    {"cepc", &S::ii_cepc}, {"cepcCount", &S::ii_cepcCount},
    {"ceoh", &S::ii_ceoh}, {"ceohCount", &S::ii_ceohCount},
    {"ceop", &S::ii_ceop}, {"ceopCount", &S::ii_ceopCount},
    {"ceoc", &S::ii_ceoc}, {"ceocCount", &S::ii_ceocCount},
    {"cgph", &S::ii_cgph}, {"cgphCount", &S::ii_cgphCount},
    {"cgpp", &S::ii_cgpp}, {"cgppCount", &S::ii_cgppCount},
    {"cgpc", &S::ii_cgpc}, {"cgpcCount", &S::ii_cgpcCount},
    {"cgoh", &S::ii_cgoh}, {"cgohCount", &S::ii_cgohCount},
    {"cgop", &S::ii_cgop}, {"cgopCount", &S::ii_cgopCount},
    {"cgoc", &S::ii_cgoc}, {"cgocCount", &S::ii_cgocCount},
};

constexpr int expectedElements = 72;

const standings::FileTexts averagesTexts{QStringLiteral("sc.LoadAverage()"),
                                         QStringLiteral("sc.LoadAverages()"),
                                         QStringLiteral("averages")};

QString averagesPath()
{
    return standings::filePath(Folders::averagesFile);
}

// now - before, held to the Int32 range.
qint32 difference(qint32 now, qint32 before)
{
    return qint32(std::clamp<qint64>(qint64(now) - before, std::numeric_limits<qint32>::min(),
                                     std::numeric_limits<qint32>::max()));
}

// Found by name for each figure the records window shows and each element a file holds.
const AverageField* findAverage(const QString& name)
{
    static const QHash<QString, const AverageField*> byName = [] {
        QHash<QString, const AverageField*> fields;
        for (const AverageField& a : averageFields)
            fields.insert(QLatin1String(a.element), &a);
        return fields;
    }();
    return byName.value(name);
}

} // namespace

QStringList StandingsConnection::averageKeys()
{
    QStringList keys;
    for (size_t i = 0; i < std::size(averageFields); i += 2)
        keys.append(QLatin1String(averageFields[i].element));
    return keys;
}

QString StandingsConnection::averageKey(bool defaultRules, int strength, QChar side, QChar kind)
{
    static const QString strengths = QStringLiteral("neg");
    const int held = std::clamp(strength, g::strengthNovice, g::strengthGod);
    return QString(defaultRules ? 'd' : 'c') + strengths[held] + side + kind;
}

qint32& StandingsConnection::averageCount(const QString& key)
{
    return average(key + QStringLiteral("Count"));
}

qint32& StandingsConnection::average(const QString& name)
{
    const AverageField* a = findAverage(name);
    if (!a)
        throw std::invalid_argument("no average named " + name.toStdString());
    return this->*a->field;
}

void StandingsConnection::loadAverages()
{
    const QString path = averagesPath();
    if (!Files::exists(path)) {
        okToWriteAverages = true;
        return;
    }
    averagesUnreadable = standings::readGuarded(path, averagesTexts, [&](const QDomDocument& doc) {
        g::LoadHash(averagesCheckKey);
        const QDomNodeList children = doc.documentElement().childNodes();
        const int itemCount = children.size() - 1;
        okToWriteAverages = itemCount == expectedElements - 1;
        if (!okToWriteAverages)
            mainLog(QStringLiteral("Loading averages....unexpected itemCount = ") + QString::number(itemCount));
        for (int i = 0; i < children.size(); ++i) {
            if (const AverageField* a = findAverage(children.at(i).nodeName()))
                this->*a->field = standings::figureValue(children.at(i), path, averagesTexts);
        }
        if (!okToWriteAverages)
            otherSizeAverages = OtherSize{children.size(), averageFigures()};
    });
}

void StandingsConnection::writeAverages()
{
    if (otherSizeAverages)
        startAveragesAfresh();
    if (!okToWriteAverages) {
        mainLog(QStringLiteral("OK not given to write averages."));
        if (!averagesUnreadable.isEmpty())
            standings::tellResultsUnsaved(averagesPath(), averagesUnreadable);
        return;
    }
    standings::saveWithCheckValue(averagesDocument(), averagesPath(), averagesCheckKey);
}

// The file of another size goes aside with the damaged-file notice; the fresh file
// counts only what this store added since it read that file. A file that could not be
// copied stays, and is not written: the update tells the player once, as for a file that
// could not be read.
void StandingsConnection::startAveragesAfresh()
{
    const QString path = averagesPath();
    mainLog(QStringLiteral("The averages file has ") + QString::number(otherSizeAverages->children)
            + QStringLiteral(" children under its root instead of ") + QString::number(expectedElements)
            + QStringLiteral(", path ") + path);
    averagesUnreadable = standings::setAside(path, averagesTexts);
    if (!averagesUnreadable.isEmpty()) {
        otherSizeAverages.reset();
        return;
    }
    for (size_t i = 0; i < std::size(averageFields); ++i) {
        qint32& figure = this->*averageFields[i].field;
        figure = difference(figure, otherSizeAverages->figures[i]);
    }
    otherSizeAverages.reset();
    okToWriteAverages = true;
}

std::vector<qint32> StandingsConnection::averageFigures() const
{
    std::vector<qint32> figures;
    for (const AverageField& a : averageFields)
        figures.push_back(this->*a.field);
    return figures;
}

QDomDocument StandingsConnection::averagesDocument() const
{
    QDomDocument doc = Xml::newDocument();
    QDomElement root = doc.documentElement();
    for (const AverageField& a : averageFields)
        Xml::appendTextElement(doc, root, QLatin1String(a.element), QString::number(this->*a.field));
    return doc;
}
