#pragma once

// The achievements store of a profile: which of the eleven achievements it has earned.
// Each use makes a fresh store, loads it and reads or triggers; the achievements file,
// guarded by its check value, is the only lasting state.

#include <QString>
#include <QStringList>

#include <functional>

class QDomDocument;

class Achievements {
public:
    virtual ~Achievements() = default;

    // Reads the profile's achievements file. True when it was read and matched its
    // check value; false when there is none, it does not match or it failed to load.
    virtual bool loadAchievements(const QString& profile);
    // Writes all eleven flags to the current profile's file and its check value, as a pair
    // that matches at every moment.
    virtual void saveAchievements();
    // Records the achievement for the current profile, counts it when new and has it
    // announced (all but a repeated "score24"). Does not wait for the announcement.
    virtual void triggerAchievement(const QString& id);
    // loadAchievements for the current profile.
    virtual bool loadAchievements();

    bool ib_prof6 = false;
    bool ib_god = false;
    bool ib_cribFlush = false;
    bool ib_run7 = false;
    bool ib_flush7 = false;
    bool ib_peg4 = false;
    bool ib_score28 = false;
    bool ib_score37 = false;
    bool ib_easterEgg = false;
    // Achievements the last load read as earned, plus each newly triggered on this store.
    qint32 ii_achievementCount = 0;
    bool ib_score24 = false;
    bool ib_score19 = false;

    // The eleven ids, in the order of the file.
    static QStringList ids();
    // The key of the achievements file's check value in the profile's check-value file.
    static inline const QString checkKey = QStringLiteral("achievements");
    // Put after the achievements file's path, the file a save keeps until its new check
    // value is stored.
    static inline const QString previousEnding = QStringLiteral(".prev");
    // The flag of an id; nullptr for an id that names no achievement.
    bool* flag(const QString& id);

    // Whether the last save of this store failed, and the player was told: what it was
    // to store may not be on the disk.
    bool lastSaveFailed() const { return saveFailed; }

    // Opens the achievements window that announces an achievement: the window calls
    // newAchievement(id, store, isNew). Set by the main window as it is built and
    // unset as it goes; while unset, nothing is announced.
    using Announcer = std::function<void(const QString& id, Achievements& store, bool isNew)>;
    static inline Announcer announcer;

private:
    // Sets the flags that a file about to be replaced holds as earned, counting each one
    // newly set, so that a save never drops an achievement of the file it replaces (a
    // store whose load failed holds none of them).
    void keepEarned(const QDomDocument& replaced);

    // The ids that the file replaced by the last save held as earned.
    QStringList heldByReplacedFile;
    bool saveFailed = false;
};
