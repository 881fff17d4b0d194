// The score digits and their masks, the selection indicators and the sheep.

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

#include "Art.h"
#include "Noise.h"

namespace art {

namespace {

// Shared by digit and digitMask, so the image and its mask have the same size and line up.
constexpr int digitWidth = 36;
constexpr int digitHeight = 45;

// The numeral's outline, centred in the digit's cell.
QPainterPath numeral(int n)
{
    QPainterPath p;
    // The text is laid out on a baseline at y 0, so its glyph sits mostly at negative y. The
    // translate below therefore centres the path's bounding box on the cell rather than trusting
    // the text origin.
    p.addText(0, 0, font(QStringLiteral("DejaVu Sans"), 40, true), QString::number(n));
    const QRectF box = p.boundingRect();
    QTransform t;
    // Example: a box centred at (10, -14) is moved by (18 - 10, 22.5 + 14) = (8, 36.5).
    t.translate(digitWidth / 2.0 - box.center().x(), digitHeight / 2.0 - box.center().y());
    return t.map(p);
}

// The same pen width in digit and digitMask keeps the mask covering the outline exactly.
constexpr double outlineWidth = 3;

} // namespace

// The first drawPath fills and strokes the numeral. The second fills again with no pen and covers
// the inner half of the stroke, so the dark outline shows only outside the gradient face.
QImage digit(int n)
{
    QImage image = blank(digitWidth, digitHeight, QColor(60, 30, 10));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = numeral(n);
    QLinearGradient shine(0, 2, 0, digitHeight - 2);
    shine.setColorAt(0, QColor(255, 246, 200));
    shine.setColorAt(0.45, QColor(250, 205, 80));
    shine.setColorAt(1, QColor(196, 124, 24));
    p.setPen(QPen(QColor(60, 30, 10), outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(shine);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.drawPath(path);
    return image;
}

// White wherever digit paints, including the outer half of its outline, and black elsewhere. It
// uses the same path and pen width, so the two images match pixel for pixel.
QImage digitMask(int n)
{
    QImage mask = blank(digitWidth, digitHeight, Qt::black);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(numeral(n));
    return mask;
}

namespace {

// When on, a faint glow extends 4 px sideways and 5 px vertically past the lamp first. Each branch
// only sets the pen and brush, and the shared rounded rectangle at the end is drawn with whichever
// the branch chose.
void drawLamp(QPainter& p, const QRectF& lamp, bool on)
{
    if (on) {
        QRadialGradient glow(lamp.center(), lamp.width());
        glow.setColorAt(0, QColor(150, 255, 110, 200));
        glow.setColorAt(1, QColor(150, 255, 110, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(lamp.adjusted(-4, -5, 4, 5), 6, 6);
        QLinearGradient lit(0, lamp.top(), 0, lamp.bottom());
        lit.setColorAt(0, QColor(220, 255, 200));
        lit.setColorAt(0.5, QColor(90, 230, 60));
        lit.setColorAt(1, QColor(30, 150, 20));
        p.setPen(QPen(QColor(20, 100, 10), 1));
        p.setBrush(lit);
    } else {
        QLinearGradient slot(0, lamp.top(), 0, lamp.bottom());
        slot.setColorAt(0, QColor(40, 44, 40));
        slot.setColorAt(1, QColor(90, 96, 90));
        p.setPen(QPen(QColor(70, 70, 70), 1));
        p.setBrush(slot);
    }
    p.drawRoundedRect(lamp, 4, 4);
}

} // namespace

QImage indicator(bool on)
{
    // The key is drawn on a transparent image, so the corners outside its rounded rectangle stay
    // see-through.
    QImage image = blank(72, 22, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The bevelled key.
    const QRectF key(0.5, 0.5, 71, 21);
    QLinearGradient face(0, 0, 0, 22);
    face.setColorAt(0, on ? QColor(250, 236, 170) : QColor(236, 236, 232));
    face.setColorAt(1, on ? QColor(204, 160, 50) : QColor(160, 160, 156));
    p.setPen(QPen(on ? QColor(120, 84, 10) : QColor(96, 96, 96), 1));
    p.setBrush(face);
    p.drawRoundedRect(key, 5, 5);
    // A translucent white line just inside the top edge acts as the bevel's highlight in both
    // states.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    p.drawLine(QPointF(5, 2), QPointF(67, 2));

    // The lamp, in two halves either side of the number that the table letters over the
    // key's middle (x 32 to 46), which stays on the light face: a dark slot when off, a lit
    // green bar with a glow when on.
    for (const QRectF& lamp : {QRectF(10, 7, 18, 8), QRectF(46, 7, 18, 8)})
        drawLamp(p, lamp, on);
    return image;
}

// The layers are painted back to front: sky, sun, hill, legs, fleece, head, tuft, border. Each
// later layer covers the earlier ones, so their order matters.
QImage sheep()
{
    QImage image = blank(168, 103, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Sky, sun and a rolling meadow.
    QLinearGradient sky(0, 0, 0, 103);
    sky.setColorAt(0, QColor(120, 185, 240));
    sky.setColorAt(1, QColor(210, 236, 255));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 226, 90));
    p.drawEllipse(QPointF(146, 18), 11, 11);
    QPainterPath hill;
    hill.moveTo(0, 70);
    hill.cubicTo(50, 52, 110, 80, 168, 62);
    hill.lineTo(168, 103);
    hill.lineTo(0, 103);
    hill.closeSubpath();
    QLinearGradient grass(0, 55, 0, 103);
    grass.setColorAt(0, QColor(120, 196, 80));
    grass.setColorAt(1, QColor(60, 140, 50));
    p.setBrush(grass);
    p.drawPath(hill);

    // Legs, then the fleece as a cloud of puffs, then the head.
    p.setBrush(QColor(40, 36, 36));
    // The legs span y 62 to 86 and are drawn before the fleece, so the puffs hide their tops.
    for (double x : {62.0, 74.0, 100.0, 112.0})
        p.drawRoundedRect(QRectF(x, 62, 6, 24), 3, 3);
    const QPointF puffs[] = {{66, 44}, {80, 36}, {96, 35}, {110, 42}, {116, 54}, {104, 62},
                             {88, 64}, {72, 60}, {62, 53}, {90, 49}};
    p.setPen(QPen(QColor(190, 190, 196), 1.2));
    for (const QPointF& c : puffs) {
        QRadialGradient wool(c + QPointF(-3, -4), 15);
        wool.setColorAt(0, Qt::white);
        wool.setColorAt(1, QColor(222, 222, 228));
        p.setBrush(wool);
        p.drawEllipse(c, 13, 12);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 36, 36));
    // save and restore confine the translate and rotate to the head. Inside them, coordinates are
    // relative to the head's centre at (50, 44), tilted by 15 degrees.
    p.save();
    p.translate(50, 44);
    p.rotate(-15);
    p.drawEllipse(QRectF(-12, -9, 22, 17));
    p.drawEllipse(QRectF(-17, -6, 9, 5));   // ear
    p.drawEllipse(QRectF(6, -9, 8, 5));     // ear
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-4, -2), 3, 3);
    p.drawEllipse(QPointF(3, -2), 3, 3);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(-3.4, -1.6), 1.4, 1.4);
    p.drawEllipse(QPointF(3.6, -1.6), 1.4, 1.4);
    p.restore();
    // The tuft is drawn after restore, in unrotated image coordinates, over the top of the head.
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(190, 190, 196), 1));
    p.drawEllipse(QPointF(52, 32), 6, 5);   // the tuft on its brow

    p.setPen(QPen(QColor(60, 90, 50), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1 px frame fully inside the 168×103 image.
    p.drawRect(QRectF(0.5, 0.5, 167, 102));
    return image;
}

} // namespace art
