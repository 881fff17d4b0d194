#pragma once

#include <QByteArray>

#include "app/Catalog.h"

namespace testenv {

// True for the catalog's mask pictures, which stand-in stores fill white (all drawn).
inline bool isMaskPicture(int id)
{
    for (const Catalog::Entry& entry : Catalog::pictures()) {
        if (entry.id == id)
            return QByteArray(entry.name).endsWith("mask");
    }
    return false;
}

} // namespace testenv
