#include "platform/LuminanceMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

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

struct Kept {
    std::weak_ptr<QImage> picture;
    std::shared_ptr<const LuminanceMap> map;
};

} // namespace

// Pixels are read as the pictures are kept, premultiplied (no copy for them).
LuminanceMap::LuminanceMap(const QImage& picture) : size(picture.size())
{
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto& linear = linearChannels();
    values.reserve(std::size_t(size.width()) * std::size_t(size.height()));
    for (int y = 0; y < size.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            values.push_back(float(0.2126 * linear[std::size_t(qRed(line[x]))]
                                   + 0.7152 * linear[std::size_t(qGreen(line[x]))]
                                   + 0.0722 * linear[std::size_t(qBlue(line[x]))]));
        }
    }
}

std::shared_ptr<const LuminanceMap> LuminanceMap::of(const Picture& picture)
{
    static std::unordered_map<qint64, Kept> kept;
    std::erase_if(kept, [](const auto& entry) { return entry.second.picture.expired(); });
    Kept& entry = kept[picture->cacheKey()];
    if (!entry.map)
        entry = {picture, std::make_shared<const LuminanceMap>(*picture)};
    return entry.map;
}
