#include "app/DamagedFile.h"

#include "app/Logger.h"
#include "platform/MsgBox.h"

namespace {

// What the player hears of a damaged file that stays where it was: nothing it holds is
// lost, and nothing is saved in it.
QString keptNotice(const QString& file, const Files::SetAside& setAside)
{
    const QString left = QStringLiteral(", so it is left as it is and nothing is saved in it.  Please contact developer.");
    if (setAside.copy.isEmpty()) {
        return QStringLiteral("The file ") + file + QStringLiteral(" seems to be damaged, but it could not be set aside (")
               + setAside.reason + u')' + left;
    }
    return QStringLiteral("The file ") + file + QStringLiteral(" seems to be damaged.  It was copied to ") + setAside.copy
           + QStringLiteral(", but it could not be deleted (") + setAside.reason + u')' + left;
}

void logKept(const QString& file, const Files::SetAside& setAside)
{
    if (setAside.copy.isEmpty())
        mainLog(QStringLiteral("Could not set aside ") + file + QStringLiteral(": ") + setAside.reason);
    else
        mainLog(QStringLiteral("Copied ") + file + QStringLiteral(" to ") + setAside.copy
                + QStringLiteral(", but could not delete it: ") + setAside.reason);
}

} // namespace

Files::SetAside setAsideDamaged(const QString& path, const QString& notice, bool tellFailure)
{
    const Files::SetAside setAside = Files::backUpAndDelete(path);
    if (!setAside.backup.isEmpty()) {
        MsgBox::notice(notice);
        return setAside;
    }
    const QString file = Files::linkedFile(path);
    logKept(file, setAside);
    if (tellFailure && Files::firstToldOfKept(path))
        MsgBox::notice(keptNotice(file, setAside));
    return setAside;
}
