#include "app/Catalog.h"

#include <QPainter>

#include <string_view>

#include "platform/Exceptions.h"
#include "platform/NeverDestroyed.h"

// The art lives in this library's resources; registering them from here keeps the
// linker from dropping them, and runs before any accessor can be called.
static bool registerArt()
{
    Q_INIT_RESOURCE(zandrel_art);
    return true;
}

namespace {

[[maybe_unused]] const bool artRegistered = registerArt();

ResourceStore& store()
{
    ResourceStore* s = ResourceStore::instance();
    if (!s)
        throw NilObjectException("the resource store is not available");
    return *s;
}

// Paints the mask picture into the picture's alpha channel: white marks the pixels
// that are drawn, black the pixels that let the background show through.
void applyMask(QImage& picture, const Picture& mask)
{
    if (!mask)
        return;
    QImage alpha(picture.size(), QImage::Format_Grayscale8);
    alpha.fill(Qt::white);
    {
        QPainter p(&alpha);
        p.drawImage(0, 0, *mask);
    }
    picture.setAlphaChannel(alpha);
}

std::vector<Picture*>& pictureSlots()
{
    static std::vector<Picture*> kept;
    return kept;
}

std::vector<Sound*>& soundSlots()
{
    static std::vector<Sound*> kept;
    return kept;
}

const char* maskName(const char* name)
{
    return std::string_view(name) == "nullptr" ? nullptr : name;
}

Picture fetchPicture(Picture& slot, int id, Picture (*mask)())
{
    if (slot)
        return slot;
    Picture fetched = store().picture(id);
    // The mask is fetched (and kept) even when the picture itself is missing; the picture
    // then stays nil and is asked for again, and masked, on a later call.
    if (mask) {
        Picture maskPicture = mask();
        if (maskPicture && fetched)
            applyMask(*fetched, maskPicture);
    }
    if (fetched && slot == nullptr) {
        slot = fetched;
        pictureSlots().push_back(&slot);
    }
    return slot;
}

Sound fetchSound(Sound& slot, int id)
{
    if (slot)
        return slot;
    slot = store().sound(id);
    if (slot)
        soundSlots().push_back(&slot);
    return slot;
}

} // namespace

// Each slot is never destroyed: releaseAll empties it at the program's end.
#define ZANDREL_DEFINE_PICTURE(name, id, mask)           \
    Picture name()                                       \
    {                                                    \
        static constinit NeverDestroyed<Picture> slot;   \
        return fetchPicture(slot.value, id, mask);       \
    }
#define ZANDREL_DEFINE_SOUND(name, id)                   \
    Sound name()                                         \
    {                                                    \
        static constinit NeverDestroyed<Sound> slot;     \
        return fetchSound(slot.value, id);               \
    }

ZANDREL_PICTURES(ZANDREL_DEFINE_PICTURE, nullptr)
ZANDREL_SOUNDS(ZANDREL_DEFINE_SOUND)

namespace Catalog {

const std::vector<Entry>& pictures()
{
#define ZANDREL_PICTURE_ENTRY(name, id, mask) Entry{#name, id, maskName(#mask)},
    static const std::vector<Entry> all{ZANDREL_PICTURES(ZANDREL_PICTURE_ENTRY, nullptr)};
    return all;
}

const std::vector<Entry>& sounds()
{
#define ZANDREL_SOUND_ENTRY(name, id) Entry{#name, id, nullptr},
    static const std::vector<Entry> all{ZANDREL_SOUNDS(ZANDREL_SOUND_ENTRY)};
    return all;
}

void releaseAll()
{
    for (Picture* slot : pictureSlots())
        *slot = nullptr;
    for (Sound* slot : soundSlots())
        slot->reset();
    pictureSlots().clear();
    soundSlots().clear();
}

} // namespace Catalog
