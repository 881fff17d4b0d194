#pragma once

#include <QPoint>
#include <QSize>

#include <memory>
#include <vector>

#include "platform/ResourceStore.h"

// The relative luminance of every pixel of a picture, as the usual accessibility measure
// defines it. Working it out takes three powers a pixel, so each picture's map is made
// once and shared by every label lettered on it, for as long as the picture lives; a
// label's new text then costs one look-up for each pixel its letters cover.
class LuminanceMap {
public:
    explicit LuminanceMap(const QImage& picture);

    // The map of this picture as it is now (a picture changed in place gets a map of its own).
    static std::shared_ptr<const LuminanceMap> of(const Picture& picture);

    bool contains(QPoint point) const
    {
        return point.x() >= 0 && point.y() >= 0 && point.x() < size.width() && point.y() < size.height();
    }
    // A point that the map contains.
    float at(QPoint point) const { return values[std::size_t(point.y() * size.width() + point.x())]; }

private:
    QSize size;
    std::vector<float> values;
};
