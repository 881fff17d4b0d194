// The tablecloths, drawn pixel by pixel at the main window's size.

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <functional>

#include "Art.h"
#include "Noise.h"

namespace art {

namespace {

constexpr int width = 853;
constexpr int height = 635;

QImage paint(const std::function<QRgb(int, int)>& pixel)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = pixel(x, y);
    }
    return image;
}

// Darkens towards the corners, as a lit table does.
double vignette(int x, int y, double strength)
{
    const double dx = (x - width / 2.0) / (width / 2.0);
    const double dy = (y - height / 2.0) / (height / 2.0);
    return 1 - strength * (dx * dx + dy * dy) / 2;
}

// Wood grain along u with rings across v; 0 pale to 1 dark.
double grain(double u, double v, uint32_t seed)
{
    const double warp = 6 * fbm(u * 0.006, v * 0.03, seed);
    const double ring = 0.5 + 0.5 * std::sin((v + warp * 3.5) * 0.55);
    return std::pow(ring, 2.5) * 0.6 + 0.4 * fbm(u * 0.08, v * 0.5, seed + 9);
}

} // namespace

// Felt: a linear gradient from top to bottom with a fine fibre texture.
QImage feltCloth(QColor base)
{
    const QColor top = base.lighter(128);
    const QColor bottom = base.darker(135);
    return paint([&](int x, int y) {
        const double t = y / double(height);
        const double fibre = (random01(x, y, 21) - 0.5) * 0.09 + (fbm(x * 0.05, y * 0.05, 22, 3) - 0.5) * 0.08
                           + (fbm(x * 0.6, y * 0.04, 23, 2) - 0.5) * 0.05;
        return scaleRgb(mixRgb(top, bottom, t), (1 + fibre) * vignette(x, y, 0.28));
    });
}

// Honey-coloured oak planks laid across the table, with staggered joints.
QImage woodenCloth()
{
    const int plank = 64;
    const QColor light(222, 170, 104);
    const QColor dark(156, 98, 46);
    return paint([&](int x, int y) {
        const int row = y / plank;
        const int offset = int(random01(row, 0, 31) * 400);
        const int board = (x + offset) / 420;
        const double v = y % plank + row * 37.0;
        const double u = x + board * 911.0;
        const double tone = 0.9 + 0.2 * random01(row, board, 32);
        double g = grain(u, v, 33 + uint32_t(row * 7 + board));
        QRgb c = scaleRgb(mixRgb(light, dark, g), tone * vignette(x, y, 0.3));
        const int inRow = y % plank;
        const int inBoard = (x + offset) % 420;
        if (inRow == 0 || inBoard == 0)
            c = scaleRgb(c, 0.45);
        else if (inRow == 1 || inBoard == 1)
            c = scaleRgb(c, 1.12);
        return c;
    });
}

// Soft pools of colour on rough paper, darker where the paint dried at their rims.
QImage watercolorCloth()
{
    struct Pool {
        double x, y, r;
        QColor colour;
    };
    const Pool pools[] = {
        {180, 150, 210, QColor(120, 170, 220)}, {560, 120, 230, QColor(240, 170, 150)},
        {760, 360, 220, QColor(170, 210, 150)}, {330, 430, 260, QColor(200, 170, 230)},
        {80, 520, 180, QColor(250, 210, 120)},  {620, 560, 200, QColor(130, 200, 210)},
        {420, 250, 170, QColor(250, 225, 170)},
    };
    return paint([&](int x, int y) {
        const double paper = 0.96 + 0.04 * fbm(x * 0.3, y * 0.3, 41, 2);
        double r = 250 * paper, g = 246 * paper, b = 236 * paper;
        for (const Pool& pool : pools) {
            const double wobble = (fbm(x * 0.008, y * 0.008, uint32_t(pool.x)) - 0.5) * 160;
            const double d = std::hypot(x - pool.x, y - pool.y) + wobble;
            const double inside = clamp01((pool.r - d) / 60);
            if (inside <= 0)
                continue;
            const double rim = std::exp(-std::pow((pool.r - d) / 10, 2)) * 0.35;
            const double strength = inside * 0.55 + rim;
            // Paint multiplies with the paper beneath.
            r *= 1 - strength * (1 - pool.colour.redF());
            g *= 1 - strength * (1 - pool.colour.greenF());
            b *= 1 - strength * (1 - pool.colour.blueF());
        }
        return qRgb(int(r), int(g), int(b));
    });
}

// A night sky: deep blue to violet, a faint milky band and stars of many sizes.
QImage starsCloth()
{
    QImage image = paint([](int x, int y) {
        const double t = y / double(height);
        const double band = std::exp(-std::pow((y - 0.55 * x - 60) / 120.0, 2));
        const double haze = band * (0.15 + 0.25 * fbm(x * 0.01, y * 0.01, 51));
        const double dust = random01(x, y, 52) > 1 - 0.02 * band ? 0.5 : 0;
        const QRgb sky = mixRgb(QColor(6, 12, 40), QColor(40, 16, 62), t);
        const double lift = haze + dust;
        return qRgb(std::min(255, int(qRed(sky) + 150 * lift)), std::min(255, int(qGreen(sky) + 140 * lift)),
                    std::min(255, int(qBlue(sky) + 170 * lift)));
    });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 420; ++i) {
        const QPointF c(random01(i, 1, 53) * width, random01(i, 2, 53) * height);
        const double size = std::pow(random01(i, 3, 53), 6) * 2.6 + 0.5;
        const int warmth = int(random01(i, 4, 53) * 60);
        p.setBrush(QColor(255 - warmth / 3, 245, 255 - warmth, 140 + int(size * 40)));
        p.drawEllipse(c, size, size);
        if (size > 2.2) {
            QRadialGradient glow(c, size * 5);
            glow.setColorAt(0, QColor(200, 220, 255, 90));
            glow.setColorAt(1, QColor(200, 220, 255, 0));
            p.setBrush(glow);
            p.drawEllipse(c, size * 5, size * 5);
            p.setPen(QPen(QColor(230, 240, 255, 120), 0.8));
            p.drawLine(c - QPointF(size * 4, 0), c + QPointF(size * 4, 0));
            p.drawLine(c - QPointF(0, size * 4), c + QPointF(0, size * 4));
            p.setPen(Qt::NoPen);
        }
    }
    return image;
}

// Walnut basket-weave parquet: squares of three slats, turned at right angles by turns.
QImage parquetCloth()
{
    const int square = 96;
    const int slat = square / 3;
    const QColor light(150, 96, 58);
    const QColor dark(78, 44, 24);
    return paint([&](int x, int y) {
        const int cx = x / square;
        const int cy = y / square;
        const bool across = (cx + cy) % 2 == 0;
        const int along = across ? x : y;
        const int side = across ? y % square : x % square;
        const int index = side / slat;
        const double tone = 0.85 + 0.3 * random01(cx * 3 + index, cy, 61);
        const double g = grain(along + cx * 300.0 + cy * 700.0, side % slat + index * 13.0 + cy * 50.0, 62);
        QRgb c = scaleRgb(mixRgb(light, dark, g), tone * vignette(x, y, 0.35));
        if (side % slat == 0 || (across ? x % square : y % square) == 0)
            c = scaleRgb(c, 0.55);
        return c;
    });
}

// Floorboards running away from the player towards a far vanishing point.
QImage perspectiveCloth()
{
    const double horizon = -260;       // above the top edge
    const double centre = width / 2.0;
    const QColor light(214, 162, 102);
    const QColor dark(132, 80, 38);
    return paint([&](int x, int y) {
        const double depth = 900.0 / (y - horizon);          // 1 near the bottom, larger far away
        const double u = (x - centre) * depth;               // across the boards
        const double w = depth * 400;                        // along the boards
        const int board = int(std::floor(u / 70));
        const double inBoard = u - board * 70;
        const int piece = int(std::floor((w + board * 137) / 380));
        const double g = grain(w * 3, inBoard + board * 31.0, 71 + uint32_t(board * 13 + piece));
        const double tone = 0.88 + 0.2 * random01(board, piece, 72);
        QRgb c = mixRgb(light, dark, g);
        // Seams about a pixel wide on screen, in the floor's own units.
        const double seamAcross = 1.3 * depth;
        const double seamAlong = 1.3 * depth * depth * 400 / 900;
        if (inBoard < seamAcross || std::fmod(w + board * 137 + 380 * 100, 380) < seamAlong)
            c = scaleRgb(c, 0.5);
        // The far end fades into shadow.
        const double fade = clamp01(1.4 - 0.3 * depth);
        return scaleRgb(c, tone * fade * vignette(x, y, 0.2));
    });
}

} // namespace art
