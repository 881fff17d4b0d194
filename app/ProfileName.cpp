#include "app/ProfileName.h"

#include "platform/Folders.h"
#include "platform/Text.h"

#include <QHash>

namespace ProfileName {

namespace {

QString folded(const QString& name)
{
    const QString once = name.normalized(QString::NormalizationForm_D).toCaseFolded();
    return once.toUpper().toCaseFolded().normalized(QString::NormalizationForm_D);
}

// Two alike names keep their files apart when at least one of them has files, and the
// file system found neither name's files under another name.
bool filesApart(const QString& a, const QString& b)
{
    const Folders::ProfileFiles first = Folders::profileFiles(a);
    const Folders::ProfileFiles second = Folders::profileFiles(b);
    return (first.own || second.own) && !first.underOtherNames && !second.underOtherNames;
}

} // namespace

QString kept(const QString& name)
{
    const QString cleaned = Text::withoutNonXmlCharacters(Text::withoutControlCharacters(name));
    return Folders::profileNameFits(cleaned) ? cleaned : QString();
}

bool alike(const QString& a, const QString& b)
{
    return a == b || folded(a) == folded(b);
}

bool admitted(const QString& name, const QStringList& listed)
{
    for (const QString& other : listed) {
        if (alike(name, other))
            return false;
    }
    return !Folders::profileFiles(name).underOtherNames;
}

QStringList keptApart(const QStringList& stored)
{
    QStringList kept;
    QHash<QString, QStringList> keptAlike;
    for (const QString& name : stored) {
        QStringList& alikeNames = keptAlike[folded(name)];
        if (owner(name, alikeNames) != name)
            continue;
        alikeNames.append(name);
        kept.append(name);
    }
    return kept;
}

QString owner(const QString& name, const QStringList& listed)
{
    if (listed.contains(name))
        return name;
    for (const QString& other : listed) {
        if (alike(name, other) && !filesApart(name, other))
            return other;
    }
    return name;
}

} // namespace ProfileName
