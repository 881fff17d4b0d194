#pragma once

#include <QUrl>

#include <memory>

class QSoundEffect;

// One sound of the catalog. The Qt player behind it is made on the first play, so
// merely fetching a sound needs no audio device.
class SoundClip {
public:
    explicit SoundClip(QUrl source);
    ~SoundClip();

    QUrl source() const { return url; }
    void setVolume(int volume);   // 0 to 100
    int volume() const { return level; }
    void play();
    bool isPlaying() const;

private:
    QUrl url;
    int level = 100;
    std::unique_ptr<QSoundEffect> effect;
};
