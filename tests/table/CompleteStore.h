#pragma once

#include <QColor>

#include <memory>

#include "app/Catalog.h"
#include "platform/ResourceStore.h"

// Every picture exists: the store's own where it has one, else a small one of its own, so
// tests can tell pictures apart even before the art is built.
class CompleteStore : public ResourceStore {
public:
    Picture picture(int id) override
    {
        if (Picture own = ResourceStore::picture(id))
            return own;
        auto made = std::make_shared<QImage>(4, 4, QImage::Format_ARGB32_Premultiplied);
        made->fill(QColor::fromRgb(id, 255 - id, 7));
        return made;
    }

    // Puts a complete store in place, dropping the pictures kept so far; returns the
    // previous store for restore().
    static std::shared_ptr<ResourceStore> install()
    {
        Catalog::releaseAll();
        return ResourceStore::install(std::make_shared<CompleteStore>());
    }
    static void restore(std::shared_ptr<ResourceStore> previous)
    {
        ResourceStore::install(std::move(previous));
        Catalog::releaseAll();
    }
};
