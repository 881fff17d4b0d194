// The cribbage board and its mask. The holes are drawn from the board's own hole table,
// so the pegs, which the board control draws from the same table, sit in them.

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Noise.h"
#include "table/BoardHoles.h"

namespace art {

namespace {

constexpr int width = BoardHoles::shownWidth;
constexpr int height = BoardHoles::boardHeight;
constexpr double cornerRadius = 16;

// A peg fills the square pegSize wide from (x - pegOffset, y - pegOffset): the hole is
// drawn at that square's centre.
QPointF holeCentre(const BoardHoles::Hole& h)
{
    const double shift = BoardHoles::pegOffset - BoardHoles::pegSize / 2.0;
    return {h.x - shift, h.y - shift};
}

QPointF hole(const std::array<BoardHoles::Hole, BoardHoles::holeCount>& track, int score)
{
    return holeCentre(track[size_t(score - BoardHoles::firstScore)]);
}

QPainterPath outline()
{
    QPainterPath p;
    p.addRoundedRect(QRectF(0, 0, width, height), cornerRadius, cornerRadius);
    return p;
}

// Maple with its grain running the length of the board.
QImage wood()
{
    QImage image(BoardHoles::boardWidth, height, QImage::Format_ARGB32_Premultiplied);
    const QColor light(214, 160, 96);
    const QColor dark(150, 92, 44);
    for (int y = 0; y < height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double warp = 9 * fbm(x * 0.012, y * 0.004, 7) + 2.5 * std::sin(y * 0.021 + x * 0.01);
            const double ring = 0.5 + 0.5 * std::sin((x + warp * 4) * 0.32);
            const double grain = std::pow(ring, 3) * 0.55 + 0.25 * fbm(x * 0.5, y * 0.03, 11);
            const double fleck = (random01(x, y, 3) - 0.5) * 0.06;
            line[x] = mixRgb(light, dark, grain + fleck);
        }
    }
    return image;
}

void drawTrack(QPainter& p, const std::array<BoardHoles::Hole, BoardHoles::holeCount>& track, QColor colour)
{
    // Along the straight rows the band follows the holes smoothed over their neighbours,
    // so the rows' one-pixel unevenness does not make it wobble; round the bends, where
    // smoothing would pull it off the holes, it follows them as they are.
    QPainterPath band;
    for (int s = 1; s <= 120; ++s) {
        QPointF sum;
        int count = 0;
        for (int n = std::max(1, s - 2); n <= std::min(120, s + 2); ++n, ++count)
            sum += hole(track, n);
        const QPointF smoothed = sum / count;
        const QPointF off = smoothed - hole(track, s);
        const QPointF at = std::hypot(off.x(), off.y()) <= 1.5 ? smoothed : hole(track, s);
        s == 1 ? band.moveTo(at) : band.lineTo(at);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(band);
    p.setPen(QPen(colour.darker(160), 1));
    p.drawPath(QPainterPathStroker(QPen(Qt::black, 15, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin))
                   .createStroke(band).simplified());

    // The start holes sit on a small pad of their own.
    p.setPen(QPen(colour, 15, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(hole(track, -1), hole(track, 0));
}

// A thin line across both tracks after every fifth hole, so holes can be counted by eye.
void drawStreets(QPainter& p)
{
    p.setPen(QPen(QColor(70, 40, 18, 170), 1.2));
    for (int s = 5; s < 120; s += 5) {
        const QPointF a = (hole(BoardHoles::player, s) + hole(BoardHoles::player, s + 1)) / 2;
        const QPointF b = (hole(BoardHoles::opponent, s) + hole(BoardHoles::opponent, s + 1)) / 2;
        const QPointF along = b - a;
        const double len = std::hypot(along.x(), along.y());
        const QPointF unit = along / len;
        p.drawLine(a - unit * 7, b + unit * 7);
    }
}

void drawHole(QPainter& p, QPointF c, double r)
{
    QRadialGradient g(c + QPointF(-0.8, -0.8), r * 1.4);
    g.setColorAt(0, QColor(20, 10, 4));
    g.setColorAt(0.7, QColor(45, 25, 10));
    g.setColorAt(1, QColor(90, 55, 25));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(255, 230, 190, 110), 0.8));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - r - 0.6, c.y() - r - 0.6, 2 * r + 1.2, 2 * r + 1.2), -30 * 16, -120 * 16);
}

void drawHoles(QPainter& p)
{
    for (const auto* track : {&BoardHoles::player, &BoardHoles::opponent}) {
        for (int s = BoardHoles::firstScore; s < BoardHoles::lastScore; ++s)
            drawHole(p, hole(*track, s), 2.6);
    }
    // The game hole, shared by both tracks and ringed in brass.
    const QPointF game = (hole(BoardHoles::player, 121) + hole(BoardHoles::opponent, 121)) / 2;
    p.setPen(QPen(QColor(120, 85, 20), 1));
    QRadialGradient brass(game + QPointF(-2, -2), 9);
    brass.setColorAt(0, QColor(255, 232, 140));
    brass.setColorAt(1, QColor(190, 140, 40));
    p.setBrush(brass);
    p.drawEllipse(game, 8, 8);
    drawHole(p, game, 3.4);
}

void drawLettering(QPainter& p)
{
    p.setFont(font(QStringLiteral("DejaVu Serif"), 17, true));
    const QRectF title(0, 528, BoardHoles::boardWidth, 30);
    p.setPen(QColor(255, 225, 180, 120));
    p.drawText(title.translated(0.8, 0.8), Qt::AlignCenter, QStringLiteral("ZANDREL"));
    p.setPen(QColor(80, 45, 18, 220));
    p.drawText(title, Qt::AlignCenter, QStringLiteral("ZANDREL"));

    p.setFont(font(QStringLiteral("DejaVu Sans"), 8, true));
    p.setPen(QColor(80, 45, 18, 200));
    p.drawText(QRectF(12, 508, 60, 12), Qt::AlignCenter, QStringLiteral("START"));
    p.drawText(QRectF(74, 80, 50, 12), Qt::AlignCenter, QStringLiteral("121"));
}

} // namespace

QImage board()
{
    QImage image = wood();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Bevelled edge: light along the top and left, shade along the bottom and right.
    QLinearGradient edge(0, 0, width, height);
    edge.setColorAt(0, QColor(255, 240, 210, 150));
    edge.setColorAt(1, QColor(60, 30, 10, 170));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(edge, 5));
    p.drawRoundedRect(QRectF(2.5, 2.5, width - 5, height - 5), cornerRadius - 2, cornerRadius - 2);
    p.setPen(QPen(QColor(70, 40, 15), 1.2));
    p.drawRoundedRect(QRectF(0.6, 0.6, width - 1.2, height - 1.2), cornerRadius, cornerRadius);

    drawTrack(p, BoardHoles::player, QColor(196, 58, 48, 105));
    drawTrack(p, BoardHoles::opponent, QColor(40, 92, 214, 115));
    drawStreets(p);
    drawHoles(p);
    drawLettering(p);
    return image;
}

QImage boardMask()
{
    QImage mask = blank(BoardHoles::boardWidth, height, Qt::black);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(outline(), Qt::white);
    return mask;
}

} // namespace art
