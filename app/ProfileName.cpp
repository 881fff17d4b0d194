#include "app/ProfileName.h"

#include "platform/Folders.h"
#include "platform/NameProbe.h"
#include "platform/Text.h"

#include <QSet>

namespace ProfileName {

QString kept(const QString& name)
{
    const QString cleaned = Text::withoutNonXmlCharacters(Text::withoutControlCharacters(name));
    return Folders::profileNameFits(cleaned) ? cleaned : QString();
}

namespace {

// The first name that the files in the preferences folder spell whose files the probe's
// are: the name the probe made, or one the file system takes for it.
QString spellingFound(const NameProbe& probe, const QString& name)
{
    for (const QString& listed : Folders::profilesWithFiles()) {
        if (probe.found(Folders::longestProfileFileName(listed)))
            return listed;
    }
    return name;
}

// The name as a file system that sets letter case and the encoding of accents aside
// compares it at the most: decomposed, then fully case folded ("ß" and "ẞ" as "ss", as a
// case-folding folder takes them), which Qt's simple folding reaches with an upper-casing
// between two foldings, and decomposed again, as folding may compose.
QString withCaseAndAccentsAside(const QString& name)
{
    const QString decomposed = name.normalized(QString::NormalizationForm_D);
    return decomposed.toCaseFolded().toUpper().toCaseFolded().normalized(QString::NormalizationForm_D);
}

// The place of a name where the file system cannot be asked (NameProbe::Made::Unknown):
// taken as one that sets case and accents aside. A listed name is its own row; any
// other is refused while a listed name, or one that files in the preferences folder
// spell, differs from it only so, since they could be one profile's files.
Place unasked(const QString& name, const QStringList& rows)
{
    const int row = static_cast<int>(rows.indexOf(name));
    if (row >= 0)
        return {true, row, name};
    const QString aside = withCaseAndAccentsAside(name);
    for (const QString& other : rows + Folders::profilesWithFiles()) {
        if (other != name && withCaseAndAccentsAside(other) == aside)
            return {false, -1, name};
    }
    return {true, -1, name};
}

// What the probe makes of a name, as the name's longest file. A name whose own files are in
// the preferences folder is one that the disk holds, so a refusal of it is not believed:
// it tells only that the disk cannot be asked now (an sshfs home failing one open, an
// on-access scanner's denial and a full fusefat all answer EPERM).
NameProbe::Made probed(NameProbe& probe, const QString& name)
{
    const NameProbe::Made made = probe.make(Folders::longestProfileFileName(name));
    if (made == NameProbe::Made::Refused && Folders::profilesWithFiles().contains(name))
        return NameProbe::Made::Unknown;
    return made;
}

} // namespace

// The probe makes the profile's longest file, so a name it takes has room for every file.
Place placed(const QString& name, const QStringList& rows)
{
    NameProbe probe(Folders::preferencesFolder());
    const NameProbe::Made made = probed(probe, name);
    if (made == NameProbe::Made::Unknown)
        return unasked(name, rows);
    if (made != NameProbe::Made::New)
        return {made != NameProbe::Made::Refused, static_cast<int>(rows.indexOf(name)), name};
    for (int i = 0; i < rows.size(); ++i) {
        if (probe.found(Folders::longestProfileFileName(rows[i])))
            return {true, i, name};
    }
    return {true, -1, spellingFound(probe, name)};
}

QString admitted(const QString& name, const QStringList& rows)
{
    const Place place = placed(name, rows);
    return place.held && place.row < 0 ? place.spelling : QString();
}

Profiles keptApart(const Profiles& stored)
{
    Profiles result;
    {
        NameProbe probe(Folders::preferencesFolder());
        QSet<QString> listed;
        for (const QString& name : stored.names) {
            // Found, the name's files are an earlier name's: kept only where that is the
            // same name, as a list may repeat one.
            const NameProbe::Made made = probed(probe, name);
            if (made == NameProbe::Made::Refused || (made == NameProbe::Made::Found && !listed.contains(name)))
                continue;
            listed.insert(name);
            result.names.append(name);
        }
    }
    const Place current = placed(stored.current, result.names);
    if (!current.held)
        return result;
    result.current = current.row < 0 ? stored.current : result.names[current.row];
    return result;
}

} // namespace ProfileName
