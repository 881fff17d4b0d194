#pragma once

#include <QImage>

#include <cstddef>
#include <functional>
#include <memory>

// A shared picture, held by reference: copies are the same picture. A picture may be made
// ready to read before its pixels are: they are then read in (once, for every copy) when
// the image is first reached through get(), * or ->. Nil is no picture.
class Picture {
public:
    Picture() = default;
    Picture(std::nullptr_t) { }
    Picture(std::shared_ptr<QImage> image)
        : image(std::move(image))
    {
    }

    // A picture whose pixels come from `read` on first use.
    static Picture readOnFirstUse(std::function<QImage()> read);

    QImage* get() const;
    QImage& operator*() const { return *get(); }
    QImage* operator->() const { return get(); }
    explicit operator bool() const { return image != nullptr; }
    // False while the pixels of a picture made by readOnFirstUse are still to be read.
    bool isRead() const;

    friend bool operator==(const Picture& a, const Picture& b) { return a.image == b.image; }
    friend bool operator==(const Picture& a, std::nullptr_t) { return a.image == nullptr; }

private:
    struct Pending;
    std::shared_ptr<QImage> image;
    // Lives as long as `image`, which points into it; nil for a picture read at once.
    Pending* pending = nullptr;
};
