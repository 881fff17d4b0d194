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

// Pixels are read as the pictures are kept, premultiplied (no copy for them).
LuminanceMap::LuminanceMap(const QImage& picture, QRect part) : asked(part), area(part & picture.rect())
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto& linear = linearChannels();
    values.reserve(std::size_t(area.width()) * std::size_t(area.height()));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            values.push_back(float(0.2126 * linear[std::size_t(qRed(line[x]))]
                                   + 0.7152 * linear[std::size_t(qGreen(line[x]))]
                                   + 0.0722 * linear[std::size_t(qBlue(line[x]))]));
        }
    }
}
