#pragma once

#include <memory>
#include <vector>

#include "app/Catalog.h"
#include "app/QueuedSound.h"
#include "app/g.h"

// Stands in for the sound queue in g::q and notes every request instead of playing it,
// with a store that has a sound and a picture for every id, so each is a distinct object.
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

    // n requests of the same sound.
    static std::vector<Request> times(int n, Request request) { return std::vector<Request>(n, request); }
};

class SoundStore : public ResourceStore {
public:
    Picture picture(int id) override
    {
        auto image = std::make_shared<QImage>(2, 2, QImage::Format_ARGB32_Premultiplied);
        image->fill(QColor::fromRgb(id));
        return image;
    }
    Sound sound(int id) override
    {
        return std::make_shared<SoundClip>(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(id)));
    }
};

// Installs the recorder as g::q and the store for the length of a test.
class RecordedSounds {
public:
    RecordedSounds()
        : recorder(std::make_shared<SoundRecorder>())
        , previousStore(ResourceStore::install(std::make_shared<SoundStore>()))
    {
        Catalog::releaseAll();
        previousQueue = std::exchange(g::q, recorder);
    }
    ~RecordedSounds()
    {
        g::q = previousQueue;
        ResourceStore::install(previousStore);
        Catalog::releaseAll();
    }
    std::vector<SoundRecorder::Request>& requests() { return recorder->requests; }

private:
    std::shared_ptr<SoundRecorder> recorder;
    std::shared_ptr<ResourceStore> previousStore;
    std::shared_ptr<QueuedSound> previousQueue;
};
