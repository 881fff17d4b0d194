#pragma once

#include <QColor>

#include <cmath>

namespace testenv {

// The relative luminance of a colour, as the usual accessibility measure defines it,
// worked out afresh for each pixel.
inline double relativeLuminance(QRgb pixel)
{
    const auto linear = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

} // namespace testenv
