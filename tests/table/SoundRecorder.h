#pragma once

#include <QStringList>

#include <memory>
#include <vector>

#include "app/QueuedSound.h"
#include "platform/ResourceStore.h"

// Stands in for the sound queue in g::q and notes every request, in order, instead of
// playing it.
class SoundRecorder : public QueuedSound {
public:
    struct Request {
        Sound sound;
        int rank;
        bool queued; // Stack rather than Play
        bool operator==(const Request&) const = default;
    };
    std::vector<Request> requests;

    void Stack(Sound sound, int rank) override { requests.push_back({ std::move(sound), rank, true }); }
    void Play(Sound sound, int rank) override { requests.push_back({ std::move(sound), rank, false }); }
    void clear() { requests.clear(); }

    // The catalog names of the sounds stacked, and of those played at once.
    QStringList queued() const { return names(true); }
    QStringList playedAtOnce() const { return names(false); }

    // The catalog name of a sound.
    static QString nameOf(const Sound& sound);

    // n requests of the same sound.
    static std::vector<Request> times(int n, Request request) { return std::vector<Request>(n, request); }

private:
    QStringList names(bool stacked) const;
};

// For the length of a test: a recorder in g::q, and a store that has every picture and
// a sound object of its own for every id, so that a recorded sound always tells which
// one it was.
class RecordedSounds {
public:
    RecordedSounds();
    ~RecordedSounds();
    RecordedSounds(const RecordedSounds&) = delete;
    RecordedSounds& operator=(const RecordedSounds&) = delete;

    // Puts the recorder in g::q again, after something made a new queue there.
    void listen();

    SoundRecorder* operator->() const { return recorder.get(); }

private:
    std::shared_ptr<SoundRecorder> recorder;
    std::shared_ptr<ResourceStore> previousStore;
    std::shared_ptr<QueuedSound> previousQueue;
};
