#pragma once

#include <QUrl>

#include <memory>

class QSoundEffect;

// One sound of the catalog. The Qt player behind it is made on the first play, so
// merely fetching a sound needs no audio device. Without any audio output a play is
// skipped; the clip still reports its length, which paces the sound queue.
class SoundClip {
public:
    explicit SoundClip(QUrl source);
    virtual ~SoundClip();

    QUrl source() const { return url; }
    virtual void setVolume(int volume);   // 0 to 100
    int volume() const { return level; }
    virtual void play();
    virtual bool isPlaying() const;
    // The length of the sound in milliseconds, read from its WAV header; 0 when unknown.
    virtual int durationMs() const;

private:
    QUrl url;
    int level = 100;
    mutable int length = -1;
    std::unique_ptr<QSoundEffect> effect;
};
