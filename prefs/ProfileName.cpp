/*
 * Cleans a typed profile name, keeping it only when the folders accept it.
 */
#include "prefs/ProfileName.h"

#include "platform/Folders.h"
#include "platform/Text.h"

namespace ProfileName {

QString fromTyped(const QString& typed)
{
    // Trimming comes last, so blanks left beside removed characters go too.
    const QString name = Text::withoutNonXmlCharacters(Text::withoutControlCharacters(typed)).trimmed();
    return Folders::profileNameFits(name) ? name : QString();
}

} // namespace ProfileName
