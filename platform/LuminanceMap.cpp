#include "platform/LuminanceMap.h"

#include <array>
#include <cmath>

namespace {

// A colour channel's value made linear: 256 values, so a table of them.
const std::array<double, 256>& linearChannels()
{
    static const std::array<double, 256> channels = [] {
        std::array<double, 256> linear{};
        for (int value = 0; value < 256; ++value) {
            const double c = value / 255.0;
            linear[std::size_t(value)] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return channels;
}

} // namespace

// Pixels are read as the pictures are kept, premultiplied: the map shares the picture's
// pixels, and a picture changed later leaves the map's copy as it was.
LuminanceMap::LuminanceMap(const QImage& picture, QRect part)
    : asked(part), area(part & picture.rect()), key(picture.cacheKey()),
      pixels(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
      values(std::size_t(area.width()) * std::size_t(area.height()), -1.0F)
{
}

float LuminanceMap::at(QPoint point)
{
    float& value = values[std::size_t((point.y() - area.top()) * area.width() + point.x() - area.left())];
    if (value < 0) {
        const auto& linear = linearChannels();
        const QRgb pixel = reinterpret_cast<const QRgb*>(pixels.constScanLine(point.y()))[point.x()];
        value = float(0.2126 * linear[std::size_t(qRed(pixel))] + 0.7152 * linear[std::size_t(qGreen(pixel))]
                      + 0.0722 * linear[std::size_t(qBlue(pixel))]);
    }
    return value;
}
