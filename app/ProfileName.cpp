#include "app/ProfileName.h"

#include "platform/Folders.h"
#include "platform/Text.h"

#include <QHash>

namespace ProfileName {

namespace {

// Two alike names keep their files apart when at least one of them has files, and the
// file system found neither name's files under another name.
bool filesApart(const QString& a, const QString& b, const Folders::FolderFiles& files)
{
    const Folders::ProfileFiles first = Folders::profileFiles(a, files);
    const Folders::ProfileFiles second = Folders::profileFiles(b, files);
    return (first.own || second.own) && !first.underOtherNames && !second.underOtherNames;
}

// The profile whose files a stored name reaches, of the kept names alike to it.
QString owner(const QString& name, const QStringList& keptAlike, const Folders::FolderFiles& files)
{
    if (keptAlike.contains(name))
        return name;
    for (const QString& other : keptAlike) {
        if (!filesApart(name, other, files))
            return other;
    }
    return name;
}

} // namespace

QString kept(const QString& name)
{
    const QString cleaned = Text::withoutNonXmlCharacters(Text::withoutControlCharacters(name));
    return Folders::profileNameFits(cleaned) ? cleaned : QString();
}

bool alike(const QString& a, const QString& b)
{
    return a == b || Text::caseless(a) == Text::caseless(b);
}

bool admitted(const QString& name, const QStringList& listed)
{
    for (const QString& other : listed) {
        if (alike(name, other))
            return false;
    }
    return !Folders::profileFiles(name, Folders::preferencesFiles()).underOtherNames;
}

Profiles keptApart(const Profiles& stored)
{
    const Folders::FolderFiles files = Folders::preferencesFiles();
    Profiles result;
    QHash<QString, QStringList> keptAlike;
    for (const QString& name : stored.names) {
        QStringList& alikeNames = keptAlike[Text::caseless(name)];
        if (owner(name, alikeNames, files) != name)
            continue;
        alikeNames.append(name);
        result.names.append(name);
    }
    result.current = owner(stored.current, keptAlike.value(Text::caseless(stored.current)), files);
    return result;
}

} // namespace ProfileName
