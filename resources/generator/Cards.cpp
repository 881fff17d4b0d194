// Card faces, the card back and the crib picture.

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <array>
#include <cmath>

#include "Art.h"

namespace art {

namespace {

// The card is 72 by 96 pixels. drawFrame, the back's lattice and the turn that draws the second
// index at the bottom right all use these two sizes, so changing one moves all of them.
constexpr int cardWidth = 72;
constexpr int cardHeight = 96;

const QColor red(200, 16, 46);
const QColor black(24, 24, 28);
const QColor gold(214, 170, 60);
const QColor royalBlue(36, 64, 150);

QColor suitColour(Suit suit)
{
    return suit == Hearts || suit == Diamonds ? red : black;
}

QString rankText(int rank)
{
    // Entry 0 is empty, so the rank indexes the table directly: rank 1 gives "A", 10 gives "10"
    // and 13 gives "K".
    static const std::array<const char*, 14> texts{"", "A", "2", "3", "4", "5", "6", "7", "8",
                                                   "9", "10", "J", "Q", "K"};
    return QString::fromLatin1(texts[size_t(rank)]);
}

// The heart lobe shape in a unit box, tip at the bottom.
QPainterPath unitHeart()
{
    QPainterPath p;
    // The path starts at the notch (0.5, 0.24), runs down the left lobe to the tip (0.5, 1.0),
    // then back up the right lobe to the notch.
    p.moveTo(0.5, 0.24);
    p.cubicTo(0.5, 0.0, 0.0, -0.04, 0.0, 0.32);
    p.cubicTo(0.0, 0.6, 0.34, 0.76, 0.5, 1.0);
    p.cubicTo(0.66, 0.76, 1.0, 0.6, 1.0, 0.32);
    p.cubicTo(1.0, -0.04, 0.5, 0.0, 0.5, 0.24);
    return p;
}

QPainterPath unitStem()
{
    QPainterPath p;
    p.moveTo(0.46, 0.62);
    p.quadTo(0.44, 0.9, 0.3, 1.0);
    p.lineTo(0.7, 1.0);
    p.quadTo(0.56, 0.9, 0.54, 0.62);
    p.closeSubpath();
    return p;
}

QPainterPath unitSuit(Suit suit)
{
    QPainterPath p;
    // The club and spade are built from overlapping pieces. Winding fill lets the overlaps fill
    // solid, and simplified() then merges the pieces into one outline.
    p.setFillRule(Qt::WindingFill);
    switch (suit) {
    case Hearts:
        return unitHeart();
    case Diamonds:
        p.moveTo(0.5, 0.0);
        p.quadTo(0.68, 0.28, 0.9, 0.5);
        p.quadTo(0.68, 0.72, 0.5, 1.0);
        p.quadTo(0.32, 0.72, 0.1, 0.5);
        p.quadTo(0.32, 0.28, 0.5, 0.0);
        return p;
    case Spades: {
        // QTransform applies the scale before the translate, so y becomes 0.8 - 0.8y. The heart's
        // tip at y 1 lands on the top edge at 0, and its notch at 0.24 lands at 0.608, just above
        // where the stem starts at 0.62.
        QTransform flip;
        flip.translate(0, 0.8);
        flip.scale(1, -0.8);
        p = flip.map(unitHeart());
        p.addPath(unitStem());
        return p.simplified();
    }
    case Clubs:
        // Three lobes of radius 0.22 sit at the top and at both sides. The rectangle fills the gap
        // between them, and the shared stem goes below.
        p.addEllipse(QPointF(0.5, 0.24), 0.22, 0.22);
        p.addEllipse(QPointF(0.26, 0.56), 0.22, 0.22);
        p.addEllipse(QPointF(0.74, 0.56), 0.22, 0.22);
        p.addRect(QRectF(0.4, 0.3, 0.2, 0.3));
        p.addPath(unitStem());
        return p.simplified();
    }
    // This is reached only for a value outside the four suits, and it yields an empty path.
    return p;
}

void drawSuit(QPainter& p, Suit suit, const QRectF& box, bool upsideDown = false)
{
    // save and restore keep the turn, pen and brush from reaching the caller's later drawing.
    p.save();
    if (upsideDown) {
        // Turning 180 degrees about the box's centre keeps the pip inside the same box but points
        // it down.
        p.translate(box.center());
        p.rotate(180);
        p.translate(-box.center());
    }
    p.setPen(Qt::NoPen);
    p.setBrush(suitColour(suit));
    p.drawPath(suitPath(suit, box));
    p.restore();
}

// The rank and a small suit in the top-left corner; drawn twice, once turned over.
void drawIndex(QPainter& p, int rank, Suit suit)
{
    p.setPen(suitColour(suit));
    // "10" is the only two-character rank. It gets the condensed face, letters 1.5 pixels closer,
    // and a box starting at x 0 so it fits the 15-pixel index width.
    const bool ten = rank == 10;
    QFont f = font(ten ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"), 13, true);
    if (ten)
        f.setLetterSpacing(QFont::AbsoluteSpacing, -1.5);
    p.setFont(f);
    p.drawText(QRectF(ten ? 0 : 1, 2, 15, 14), Qt::AlignCenter, rankText(rank));
    drawSuit(p, suit, QRectF(4, 17, 9, 9));
}

void drawFrame(QPainter& p)
{
    QLinearGradient paper(0, 0, cardWidth, cardHeight);
    paper.setColorAt(0, QColor(255, 255, 253));
    paper.setColorAt(1, QColor(243, 241, 234));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.setBrush(paper);
    p.drawRoundedRect(QRectF(0.5, 0.5, cardWidth - 1, cardHeight - 1), 5, 5);
}

// Pip centres as column (0 left, 1 middle, 2 right) and row (0 top to 1 bottom).
struct Pip {
    int column;
    double row;
};

std::vector<Pip> pipLayout(int rank)
{
    // The four corner pips, shared by ranks 4 to 10.
    const std::vector<Pip> sides{{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    std::vector<Pip> pips;
    switch (rank) {
    case 2: return {{1, 0}, {1, 1}};
    case 3: return {{1, 0}, {1, 0.5}, {1, 1}};
    case 4: return sides;
    case 5: pips = sides; pips.push_back({1, 0.5}); return pips;
    case 6: pips = sides; pips.insert(pips.end(), {{0, 0.5}, {2, 0.5}}); return pips;
    // Ranks 7 and 8 build on the layout below them. Seven adds a middle pip at row 0.25, and eight
    // adds another at 0.75.
    case 7: pips = pipLayout(6); pips.push_back({1, 0.25}); return pips;
    case 8: pips = pipLayout(7); pips.push_back({1, 0.75}); return pips;
    case 9:
        pips = sides;
        pips.insert(pips.end(), {{0, 1 / 3.0}, {2, 1 / 3.0}, {0, 2 / 3.0}, {2, 2 / 3.0}, {1, 0.5}});
        return pips;
    case 10:
        pips = pipLayout(9);
        // This drops nine's centre pip, which is the last one inserted, and puts two middle pips
        // at rows 1/6 and 5/6. It depends on {1, 0.5} staying last in the rank 9 list.
        pips.pop_back();
        pips.insert(pips.end(), {{1, 1 / 6.0}, {1, 5 / 6.0}});
        return pips;
    }
    // The ace and the court cards get an empty list; cardFace draws those ranks by other means.
    return pips;
}

void drawPips(QPainter& p, int rank, Suit suit)
{
    // Columns sit 10.5 pixels apart about the card's centre at x 36. Rows 0 to 1 map to y 18 to
    // 78, so row 1/3 lands at 18 + 60/3 = 38.
    const double columns[] = {25.5, 36, 46.5};
    const double top = 18;
    const double bottom = 78;
    // Nines and tens are crowded, so their pips are one pixel smaller.
    const double size = rank >= 9 ? 12 : 13;
    for (const Pip& pip : pipLayout(rank)) {
        const QPointF c(columns[pip.column], top + (bottom - top) * pip.row);
        // Only pips below the middle are turned over. A pip on row 0.5 stays upright.
        drawSuit(p, suit, QRectF(c.x() - size / 2, c.y() - size / 2, size, size), pip.row > 0.5);
    }
}

void drawAce(QPainter& p, Suit suit)
{
    // The ace of spades gets a larger pip and two thin rings. Every ace is centred on the card's
    // centre (36, 48).
    const double size = suit == Spades ? 36 : 28;
    const QRectF box(36 - size / 2, 48 - size / 2, size, size);
    drawSuit(p, suit, box);
    if (suit == Spades) {
        p.setPen(QPen(black, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(36, 48), 23, 23);
        p.drawEllipse(QPointF(36, 48), 25, 25);
    }
}

// The court figure's panel, clear of the corner indexes.
const QRectF courtPanel(17, 10, 38, 76);

// One half of a court figure, head up; the card shows it twice.
QImage courtHalf(int rank, Suit suit)
{
    // Each half is 38 pixels tall, half the panel's 76, so the upright half and its turned copy
    // fill the panel together.
    QImage half = blank(int(courtPanel.width()), 38, Qt::transparent);
    QPainter p(&half);
    p.setRenderHint(QPainter::Antialiasing);
    // The figure is drawn on a 42-wide grid and narrowed to the panel.
    p.scale(courtPanel.width() / 42.0, 1);
    // Red suits wear a red robe with blue trim; black suits wear royal blue with red trim.
    const QColor robe = suit == Hearts || suit == Diamonds ? red : royalBlue;
    const QColor trim = suit == Hearts || suit == Diamonds ? royalBlue : red;

    // Shoulders and robe, square to the panel's middle where the other half meets them.
    QPainterPath body;
    // The robe runs square to y 38, the half's bottom edge, so it meets the turned copy cleanly at
    // the panel's middle.
    body.moveTo(3, 38);
    body.lineTo(3, 31);
    body.quadTo(4, 25, 14, 24.5);
    body.lineTo(28, 24.5);
    body.quadTo(38, 25, 39, 31);
    body.lineTo(39, 38);
    body.closeSubpath();
    p.setPen(QPen(black, 0.8));
    p.setBrush(robe);
    p.drawPath(body);
    // A sash across the robe, a gold front and a white collar.
    p.save();
    // Clipping to the robe keeps the diagonal sash from running past the shoulders.
    p.setClipPath(body);
    p.setPen(QPen(trim, 3.5));
    p.drawLine(QPointF(3, 27), QPointF(39, 40));
    p.restore();
    p.setPen(QPen(black, 0.6));
    p.setBrush(gold);
    p.drawRect(QRectF(18.5, 25, 5, 13));
    for (double y : {28.5, 32.5, 36.5}) {
        p.setBrush(trim);
        p.drawEllipse(QPointF(21, y), 1.2, 1.2);
    }
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(QRectF(14, 22.5, 14, 4.5));

    // Hair behind the head: long for the queen.
    p.setPen(QPen(black, 0.6));
    // The queen's hair is drawn before the face, so the face covers its front.
    if (rank == 12) {
        p.setBrush(QColor(235, 190, 70));
        p.drawRoundedRect(QRectF(12, 10, 18, 20), 6, 6);
    }
    // Face.
    p.setBrush(QColor(250, 222, 190));
    p.drawEllipse(QRectF(14.5, 10, 13, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(black);
    p.drawEllipse(QPointF(18.8, 16.5), 0.9, 0.9);
    p.drawEllipse(QPointF(23.2, 16.5), 0.9, 0.9);
    p.setPen(QPen(QColor(170, 60, 60), 0.9));
    p.drawLine(QPointF(19.5, 21.3), QPointF(22.5, 21.3));
    // The beard is drawn after the face and mouth so it lies over the chin.
    if (rank == 13) {
        // The king's beard.
        p.setPen(QPen(black, 0.6));
        p.setBrush(QColor(235, 235, 235));
        QPainterPath beard;
        beard.moveTo(15, 19);
        beard.quadTo(21, 31, 27, 19);
        beard.quadTo(21, 24, 15, 19);
        p.drawPath(beard);
    }

    // Headwear: crown for the king, coronet for the queen, a feathered cap for the jack.
    p.setPen(QPen(black, 0.7));
    if (rank == 13) {
        QPainterPath crown;
        crown.moveTo(13.5, 12);
        crown.lineTo(13, 2.5);
        crown.lineTo(17.5, 7);
        crown.lineTo(21, 1);
        crown.lineTo(24.5, 7);
        crown.lineTo(29, 2.5);
        crown.lineTo(28.5, 12);
        crown.closeSubpath();
        p.setBrush(gold);
        p.drawPath(crown);
        p.setBrush(red);
        p.drawEllipse(QPointF(21, 9), 1.4, 1.4);
    } else if (rank == 12) {
        p.setBrush(gold);
        p.drawRect(QRectF(14.5, 7, 13, 4));
        for (double x : {15.5, 21.0, 26.5})
            p.drawEllipse(QPointF(x, 5.5), 1.7, 1.7);
    } else {
        p.setBrush(trim);
        QPainterPath cap;
        cap.moveTo(13, 12.5);
        cap.quadTo(14, 4, 24, 4.5);
        cap.quadTo(30, 6, 30, 12.5);
        cap.closeSubpath();
        p.drawPath(cap);
        p.setPen(QPen(gold, 1.6));
        p.drawLine(QPointF(26, 6), QPointF(35, 0.5));
    }

    // What each holds: a sceptre for the king, a rose for the queen, a halberd for the jack.
    p.setPen(QPen(QColor(90, 60, 20), 1.3));
    // The staff is common to all three court ranks; only the ornament at its top differs.
    p.drawLine(QPointF(8, 38), QPointF(9.5, 12));
    p.setPen(QPen(black, 0.6));
    if (rank == 13) {
        p.setBrush(gold);
        p.drawEllipse(QPointF(9.6, 11), 2.6, 2.6);
    } else if (rank == 12) {
        p.setBrush(red);
        for (int i = 0; i < 5; ++i) {
            // Five petals sit 72 degrees apart on a radius of 2 around (9.6, 12), with a gold
            // centre drawn over them.
            const double a = i * 2 * M_PI / 5;
            p.drawEllipse(QPointF(9.6 + 2 * std::cos(a), 12 + 2 * std::sin(a)), 1.6, 1.6);
        }
        p.setBrush(gold);
        p.drawEllipse(QPointF(9.6, 12), 1.1, 1.1);
    } else {
        QPainterPath blade;
        blade.moveTo(9.6, 6);
        blade.lineTo(13.5, 11);
        blade.lineTo(9.6, 14);
        blade.closeSubpath();
        p.setBrush(QColor(200, 205, 215));
        p.drawPath(blade);
    }

    // The suit beside the figure's head.
    drawSuit(p, suit, QRectF(31, 9, 8, 8));
    return half;
}

void drawCourt(QPainter& p, int rank, Suit suit)
{
    // The border is drawn half a pixel outside the panel so the one-pixel line frames the figure
    // without covering it.
    const QRectF panel = courtPanel.adjusted(-0.5, -0.5, 0.5, 0.5);
    p.setPen(QPen(suitColour(suit), 1));
    p.setBrush(QColor(252, 246, 222));
    p.drawRect(panel);
    const QImage half = courtHalf(rank, suit);
    // The upright half fills y 10 to 48. Turning 180 degrees about the panel's centre at y 48 puts
    // the second copy at y 48 to 86, head down. The gold line marks the seam between them.
    p.drawImage(courtPanel.topLeft(), half);
    p.save();
    p.translate(panel.center());
    p.rotate(180);
    p.translate(-panel.center());
    p.drawImage(courtPanel.topLeft(), half);
    p.restore();
    p.setPen(QPen(gold.darker(130), 0.8));
    p.drawLine(QPointF(courtPanel.left(), 48), QPointF(courtPanel.right(), 48));
}

} // namespace

QPainterPath suitPath(Suit suit, const QRectF& box)
{
    // The scale is applied first, then the translate, so the unit square maps onto the box. With
    // box (4, 17, 9, 9), the heart's tip (0.5, 1) lands at (8.5, 26).
    QTransform t;
    t.translate(box.x(), box.y());
    t.scale(box.width(), box.height());
    return t.map(unitSuit(suit));
}

QImage cardFace(int rank, Suit suit)
{
    QImage image = blank(cardWidth, cardHeight, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawFrame(p);
    // Rank 1 is the ace, 11 to 13 are the courts, and 2 to 10 get pips.
    if (rank == 1)
        drawAce(p, suit);
    else if (rank > 10)
        drawCourt(p, rank, suit);
    else
        drawPips(p, rank, suit);
    // The indexes are drawn after the face so they sit on top. Translating to (72, 96) and turning
    // 180 degrees maps the top-left index onto the bottom-right corner, upside down.
    drawIndex(p, rank, suit);
    p.translate(cardWidth, cardHeight);
    p.rotate(180);
    drawIndex(p, rank, suit);
    return image;
}

QImage cardBack()
{
    QImage image = blank(cardWidth, cardHeight, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawFrame(p);

    // The blue panel is inset 5 pixels, leaving the white frame showing as a border.
    const QRectF inner(5, 5, cardWidth - 10, cardHeight - 10);
    QLinearGradient deep(inner.topLeft(), inner.bottomRight());
    deep.setColorAt(0, QColor(40, 70, 150));
    deep.setColorAt(1, QColor(18, 34, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(deep);
    p.drawRoundedRect(inner, 3, 3);

    // A lattice of fine gold lines, clipped to the panel.
    p.save();
    p.setClipRect(inner);
    p.setPen(QPen(QColor(220, 185, 90, 120), 0.8));
    // Diagonals run every 7 pixels both ways. k starts at -cardHeight so lines starting left of
    // the card still cross its lower part, and the clip trims them to the panel.
    for (int k = -cardHeight; k < cardWidth + cardHeight; k += 7) {
        p.drawLine(QPointF(k, 0), QPointF(k + cardHeight, cardHeight));
        p.drawLine(QPointF(k, cardHeight), QPointF(k + cardHeight, 0));
    }
    p.restore();

    p.setPen(QPen(QColor(230, 200, 110), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);

    // The medallion: a dark oval with the four suits in gold around a centre star.
    const QRectF oval(18, 28, 36, 40);
    QRadialGradient glow(oval.center(), 22);
    glow.setColorAt(0, QColor(60, 95, 185));
    glow.setColorAt(1, QColor(16, 28, 78));
    p.setBrush(glow);
    p.setPen(QPen(QColor(230, 200, 110), 1.4));
    p.drawEllipse(oval);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 205, 120));
    const QPointF c = oval.center();
    // Each suit's 9-pixel box is centred 11 pixels above, right of, below or left of the oval's
    // centre, matching the suits list in order.
    const QPointF offsets[] = {{0, -11}, {11, 0}, {0, 11}, {-11, 0}};
    const Suit suits[] = {Spades, Hearts, Clubs, Diamonds};
    for (int i = 0; i < 4; ++i)
        p.drawPath(suitPath(suits[i], QRectF(c + offsets[i] - QPointF(4.5, 4.5), QSizeF(9, 9))));
    QPainterPath star;
    for (int i = 0; i < 8; ++i) {
        // Eight points 45 degrees apart, starting straight up, alternate between radius 4.2 and
        // 1.6. This gives a four-pointed star.
        const double a = i * M_PI / 4 - M_PI / 2;
        const double r = i % 2 ? 1.6 : 4.2;
        const QPointF pt = c + QPointF(r * std::cos(a), r * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
    return image;
}

QImage crib()
{
    QImage image = blank(96, 110, Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // One back is drawn once and reused for all four fanned cards.
    const QImage back = cardBack();
    const QSizeF size(62, 83);
    for (double angle : {-15.0, -5.0, 5.0, 15.0}) {
        p.save();
        // Each card is turned about (48, 100) and drawn upward from there with its bottom centre
        // on the pivot. This fans the four cards from a common base, and each shadow is offset 1.5
        // pixels before its card covers it.
        p.translate(48, 100);
        p.rotate(angle);
        // A soft shadow under each card.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(QRectF(-size.width() / 2 + 1.5, -size.height() + 1.5, size.width(), size.height()), 4, 4);
        p.drawImage(QRectF(-size.width() / 2, -size.height(), size.width(), size.height()), back);
        p.restore();
    }
    return image;
}

bool loadFonts()
{
    const char* files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf",
                           "DejaVuSerif-Bold.ttf"};
    for (const char* file : files) {
        // Fonts load from a fixed directory. addApplicationFont gives -1 on failure, and the first
        // failure returns false, with the fonts already added left loaded.
        if (QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/")
                                              + QLatin1String(file)) < 0)
            return false;
    }
    return true;
}

QImage blank(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // The premultiplied format lets a transparent fill give a fully clear picture to paint on.
    image.fill(fill);
    return image;
}

QFont font(const QString& family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    // Unhinted glyphs keep their outlines rather than being snapped to the pixel grid.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace art
