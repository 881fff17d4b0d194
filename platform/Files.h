#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/Exceptions.h"

// File work for the data files. A file that cannot be read or written raises
// Files::Failure, a NilObjectException (the file item is unusable); it is never reported
// as success.
namespace Files {

// A file that could not be read or written, and the reason the system gave, for the
// player's notices. Handlers that need neither catch it as the NilObjectException it is.
class Failure : public NilObjectException {
public:
    Failure(const QString& doing, const QString& path, const QString& reason);

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

bool exists(const QString& path);

// At most maxBytes + 1 bytes from the start of the file, so a caller can tell a file
// longer than maxBytes without holding all of it. A file that exists but cannot be read
// is remembered: it is not written until a later read of it succeeds. Only a regular
// file is read: anything else at the path (a FIFO, a socket, a device, a folder, or a
// link to one) is unreadable, and is never opened in a way that could wait.
QByteArray read(const QString& path, qint64 maxBytes);

// The file that a save to path writes: the file a link at path names, followed from link
// to link, as far as it goes, so that a player's data kept elsewhere through a link stays
// there. Path itself when it is no link, or after too many links.
QString linkedFile(const QString& path);

// Whether the file at path exists and could not be read, so that it is not written.
bool unread(const QString& path);

// Replaces the file in one step (a new file renamed over it): a crash or a full disk
// while writing leaves the old file whole, and any failed write raises Failure. The new
// file's data is synced to the disk before it takes the old one's place, and its folder
// after: a sync that fails raises Failure too, before the file is in place or, for the
// folder, after it (see GatheredFolderSyncs for the folder's sync put off). A file system
// that cannot sync a folder (it says EINVAL, EOPNOTSUPP or ENOSYS) saves all the same.
// Something at the path that is not a regular file is never replaced; through a link,
// the file the link names is replaced. The old file's permissions are kept where the
// file system keeps them; one that does not support or refuses a change of them saves
// all the same.
void writeAtomically(const QString& path, const QByteArray& bytes);

// The start of the name of the new file that writeAtomically writes beside the old one,
// followed by six letters or digits: a hidden name that no player gives a file, so that
// what a killed save left is told from his own copies by its name alone. Its 23 bytes are
// fewer than the name check of a profile measures (Folders::profileNameFits), so wherever
// a profile's files can be made, so can it.
inline constexpr char temporaryStart[] = ".unfinished-save-";

// While one lives, writeAtomically leaves the sync of each folder it writes in to the end
// of the outermost one, which syncs each such folder once: the saves of a show or of a
// game's end then wait for the disk once more in all rather than once more each. A
// folder that could not be synced is handed to notSynced as the failure of the last file
// written in it, which is in place but may not outlast a power cut.
class GatheredFolderSyncs {
public:
    explicit GatheredFolderSyncs(std::function<void(const Failure&)> notSynced);
    ~GatheredFolderSyncs();
    GatheredFolderSyncs(const GatheredFolderSyncs&) = delete;
    GatheredFolderSyncs& operator=(const GatheredFolderSyncs&) = delete;

private:
    std::function<void(const Failure&)> notSynced_;
};

// While one lives, writeAtomically syncs the folder at once even inside a gathering, for
// saves whose next step relies on the last being on the disk: the achievements file and
// its check value, whose old pair may go only once the new one is there.
class FolderSyncsAtOnce {
public:
    FolderSyncsAtOnce();
    ~FolderSyncsAtOnce();
    FolderSyncsAtOnce(const FolderSyncsAtOnce&) = delete;
    FolderSyncsAtOnce& operator=(const FolderSyncsAtOnce&) = delete;
};

// Puts from in the place of to in one step, replacing any file there. False when it
// could not be done; both files are then as they were.
bool moveOver(const QString& from, const QString& to);

// Removes the file; false when a file is still there.
bool remove(const QString& path);

// How many copies of a file's damaged states are kept: path + ".backup", then
// ".backup2" up to this number.
inline constexpr int backupsKept = 5;
inline constexpr char backupEnding[] = ".backup";

// The longest file name, in bytes, that the file systems the game runs on accept.
inline constexpr qsizetype fileNameMax = 255;

// Whether the last part of path is a file name of at most fileNameMax bytes.
bool nameFits(const QString& path);

// Raises Failure when the file at path may not be replaced: it could not be read, it is
// not a regular file, or this process may not write it. Nothing at path may be replaced.
void checkReplaceable(const QString& path);

// What setting a file aside did: the copy's path, or the empty text and why the file is
// still where it was, with the path of a copy made all the same when one was (a file that
// could be copied but not deleted).
struct SetAside {
    QString backup;
    QString reason;
    QString copy;
};

// Sets a damaged file aside and removes it from path. The first copy takes the name
// name + ".backup" (name is path unless given) and later ones the next free name,
// ".backup2" and on: a copy is never replaced, since the first ones hold what the player
// had before the trouble began, except the last, which each copy after it replaces.
// Where a numbered name would be longer than fileNameMax, the copy takes ".backup",
// replacing the one there. Anything at path is set aside, a folder too; through a link
// to a regular file, the file the link names, as a save writes it, with its copies
// beside it (the link stays, and the next save writes through it). When no copy can be
// made, or the file cannot be removed after its copy, it stays where it is and is not
// written until a read of it succeeds: a damaged file that stays is never written over.
// Such a file is left alone for the rest of the run: a later call for it does nothing
// and gives what the first one did, so no copy of it is made twice.
SetAside backUpAndDelete(const QString& path, const QString& name = QString());

// Whether the player is yet to hear of the damaged file at path that backUpAndDelete left
// where it was: true the first time it is asked for that file in a run, false after, so
// that he hears of it once whichever store meets it again.
bool firstToldOfKept(const QString& path);

// The failure of a file that could not be set aside, for the reason backUpAndDelete gave.
Failure notSetAside(const QString& path, const QString& reason);

// Removes the new files that writeAtomically leaves behind when the process ends in the
// middle of a write from folder, and nothing else: regular files named exactly
// temporaryStart and six letters or digits. Only for a process that no other copy of the
// program is writing beside. Returns the paths removed.
QStringList removeLeftoverTemporaries(const QString& folder);

} // namespace Files
