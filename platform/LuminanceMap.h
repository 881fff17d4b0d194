#pragma once

#include <QImage>
#include <QRect>

#include <vector>

// The relative luminance of each pixel of one part of a picture, as the usual
// accessibility measure defines it, worked out for a pixel the first time it is looked
// up: a label's letters cover a small share of the part under it, and a new text mostly
// covers pixels that the texts before it covered. The picture is read as it was when the
// map was made, whatever is drawn on it later.
class LuminanceMap {
public:
    LuminanceMap(const QImage& picture, QRect part);

    // The part asked for; it may reach past the picture.
    QRect part() const { return asked; }
    // Identifies the picture as it was read (QImage::cacheKey).
    qint64 pictureKey() const { return key; }
    // Whether the point lies on the picture within the part.
    bool contains(QPoint point) const
    {
        return point.x() >= area.left() && point.x() <= area.right() && point.y() >= area.top()
               && point.y() <= area.bottom();
    }
    // A point that the map contains.
    float at(QPoint point);

private:
    QRect asked;
    QRect area;
    qint64 key;
    QImage pixels;
    std::vector<float> values; // below 0 until looked up
};
