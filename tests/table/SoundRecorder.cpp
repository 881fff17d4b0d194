/*
 * Records, by name, the sounds the game asks to play. RecordedSounds installs a store that gives
 * each sound id its own clip, empties the Catalog, and points g::q at a SoundRecorder. Its
 * destructor restores the earlier queue and store. nameOf finds a sound by comparing it with each
 * accessor listed by ZANDREL_SOUNDS.
 */
#include "tests/table/SoundRecorder.h"

#include "app/Catalog.h"
#include "app/g.h"
#include "tests/table/CompleteStore.h"

namespace {

struct NamedSound {
    const char* name;
    Sound (*accessor)();
};

#define ZANDREL_NAMED_SOUND(name, id) {#name, &name},
// Each ZANDREL_SOUNDS entry expands to its name as a string and the address of its accessor.
const NamedSound namedSounds[] = {ZANDREL_SOUNDS(ZANDREL_NAMED_SOUND)};
#undef ZANDREL_NAMED_SOUND

class DistinctSounds : public CompleteStore {
public:
    Sound sound(int id) override
    {
        // Each id gets its own URL, so sounds for different ids are distinct clips.
        return std::make_shared<SoundClip>(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(id)));
    }
};

} // namespace

QString SoundRecorder::nameOf(const Sound& sound)
{
    for (const NamedSound& entry : namedSounds) {
        // A null sound matches no entry and gives "(none)".
        if (sound && entry.accessor() == sound)
            return entry.name;
    }
    return "(none)";
}

QStringList SoundRecorder::names(bool stacked) const
{
    QStringList out;
    for (const Request& r : requests) {
        // stacked picks the requests whose queued flag matches it.
        if (r.queued == stacked)
            out << nameOf(r.sound);
    }
    return out;
}

RecordedSounds::RecordedSounds()
    : recorder(std::make_shared<SoundRecorder>())
    , previousStore(ResourceStore::install(std::make_shared<DistinctSounds>()))
    , previousQueue(g::q)
{
    // The Catalog is emptied only after the new store is installed.
    Catalog::releaseAll();
    listen();
}

RecordedSounds::~RecordedSounds()
{
    g::q = previousQueue;
    CompleteStore::restore(previousStore);
}

void RecordedSounds::listen()
{
    g::q = recorder;
}
