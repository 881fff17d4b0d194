#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testenv {

// A FAT file system, as on a USB stick, mounted through FUSE (fusefat) over a folder
// while this lives: names are found whatever their ASCII letter case, and a file keeps
// the spelling it was last written under. Where it cannot be mounted (mkfs.fat or
// fusefat missing, /dev/fuse refused to this user), mounted() is false and why() says
// why, for the case to skip with.
class FatFolder {
public:
    explicit FatFolder(const QString& folder);
    ~FatFolder();
    FatFolder(const FatFolder&) = delete;
    FatFolder& operator=(const FatFolder&) = delete;

    bool mounted() const { return why_.isEmpty(); }
    QString why() const { return why_; }

    // Fills the stick with a file of its own until it takes no more, as a stick the
    // player filled; makeRoom removes that file.
    void fill();
    void makeRoom();

private:
    QString fillerPath() const;

    QString mount();

    QString folder_;
    QTemporaryDir image_;
    QString why_;
};

} // namespace testenv
