#pragma once

#include <QImage>
#include <QRect>

#include <vector>

// The relative luminance of each pixel of one part of a picture, as the usual
// accessibility measure defines it. Working it out takes three powers a pixel, so a label
// works out the part under it once, when the picture under it changes, and a new text
// then costs one look-up for each pixel its letters cover.
class LuminanceMap {
public:
    LuminanceMap(const QImage& picture, QRect part);

    // The part asked for; it may reach past the picture.
    QRect part() const { return asked; }
    // Whether the point lies on the picture within the part.
    bool contains(QPoint point) const
    {
        return point.x() >= area.left() && point.x() <= area.right() && point.y() >= area.top()
               && point.y() <= area.bottom();
    }
    // A point that the map contains.
    float at(QPoint point) const
    {
        return values[std::size_t((point.y() - area.top()) * area.width() + point.x() - area.left())];
    }

private:
    QRect asked;
    QRect area;
    std::vector<float> values;
};
