#include "app/ProfileName.h"

#include "platform/Folders.h"
#include "platform/Text.h"

namespace ProfileName {

QString kept(const QString& name)
{
    const QString cleaned = Text::withoutNonXmlCharacters(Text::withoutControlCharacters(name));
    return Folders::profileNameFits(cleaned) ? cleaned : QString();
}

} // namespace ProfileName
