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

// Sets the file aside; where it stays, logs so and, with tellFailure, tells it once.
Files::SetAside moveAside(const QString& path, bool tellFailure)
{
    const Files::SetAside setAside = Files::backUpAndDelete(path);
    if (!setAside.backup.isEmpty())
        return setAside;
    const QString file = Files::linkedFile(path);
    logKept(file, setAside);
    if (tellFailure && Files::firstToldOfKept(path))
        MsgBox::notice(keptNotice(file, setAside));
    return setAside;
}

QString owedPath(const QString& path)
{
    return path + QStringLiteral(".notice-owed");
}

// Written whole to the disk before the file goes aside, so that the notice stays owed
// whenever the run ends after. One that cannot be written leaves the notice to this run.
void oweNotice(const QString& path)
{
    try {
        Files::writeAtomically(owedPath(path), QByteArray());
    } catch (const Files::Failure& failure) {
        mainLog(QStringLiteral("Could not note that a notice is owed in ") + failure.path() + QStringLiteral(": ")
                + failure.reason());
    }
}

} // namespace

Files::SetAside setAsideDamaged(const QString& path, const QString& notice, bool tellFailure)
{
    const Files::SetAside done = moveAside(path, tellFailure);
    if (!done.backup.isEmpty())
        MsgBox::notice(notice);
    return done;
}

void setAsideDamagedOwingNotice(const QString& path, const QString& notice)
{
    oweNotice(path);
    if (moveAside(path, true).backup.isEmpty() || MsgBox::notice(notice))
        Files::remove(owedPath(path));
}

bool tellOwedNotice(const QString& path, const QString& notice)
{
    const QString owed = owedPath(path);
    if (!Files::exists(owed))
        return false;
    if (Files::exists(path)) {
        Files::remove(owed);
        return false;
    }
    mainLog(QStringLiteral("The notice of ") + path
            + QStringLiteral(", set aside at an earlier start, is told again."));
    if (MsgBox::notice(notice))
        Files::remove(owed);
    return true;
}
