#include "app/DamagedFile.h"

#include "app/Logger.h"
#include "platform/MsgBox.h"

Files::SetAside setAsideDamaged(const QString& path, const QString& notice, bool tellFailure)
{
    const Files::SetAside setAside = Files::backUpAndDelete(path);
    if (!setAside.backup.isEmpty()) {
        MsgBox::notice(notice);
        return setAside;
    }
    mainLog(QStringLiteral("Could not set aside ") + path + QStringLiteral(": ") + setAside.reason);
    if (tellFailure) {
        MsgBox::notice(QStringLiteral("The file ") + path + QStringLiteral(" seems to be damaged, but it could not be set aside (")
                       + setAside.reason
                       + QStringLiteral("), so it is left as it is and nothing is saved in it.  Please contact developer."));
    }
    return setAside;
}
