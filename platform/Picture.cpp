/*
 * Reads a picture's pixels lazily. readOnFirstUse keeps the image and its reader together in one
 * shared Pending, and get() runs the reader once for every copy.
 */
#include "platform/Picture.h"

#include <utility>

struct Picture::Pending {
    QImage image;
    std::function<QImage()> read;
};

Picture Picture::readOnFirstUse(std::function<QImage()> read)
{
    auto pending = std::make_shared<Pending>(Pending{QImage(), std::move(read)});
    Picture picture;
    picture.pending = pending.get();
    // Aliasing pointer: it owns the Pending but points at its image, so the Pending lives as long
    // as any copy.
    picture.image = std::shared_ptr<QImage>(pending, &pending->image);
    return picture;
}

QImage* Picture::get() const
{
    if (pending && pending->read)
        pending->image = std::exchange(pending->read, nullptr)();
    return image.get();
}

bool Picture::isRead() const
{
    return !pending || !pending->read;
}
