#include "platform/StaticText.h"

#include <QFontMetrics>

#include <algorithm>
#include <climits>

namespace {

QString lineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The contrast ratio of two relative luminances, as the usual accessibility measure
// defines it.
double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

StaticText::StaticText(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void StaticText::setText(const QString& text)
{
    setText(text, QString());
}

void StaticText::setText(const QString& text, const QString& part)
{
    raw = text;
    shortenable = part;
    showFitting();
}

// A font of the system's size, given in points, is left as it is.
void StaticText::fitFontTo(const QStringList& widest)
{
    if (font().pixelSize() > 0)
        setPixelSize(fittingPixelSize(widest));
}

int StaticText::fittingPixelSize(const QStringList& widest) const
{
    QFont f = font();
    const auto allFit = [&] {
        for (const QString& text : widest) {
            if (!fits(lineBreaks(text), f))
                return false;
        }
        return true;
    };
    while (f.pixelSize() > 1 && !allFit())
        f.setPixelSize(f.pixelSize() - 1);
    return f.pixelSize();
}

void StaticText::setPixelSize(int pixels)
{
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
    showFitting();
}

bool StaticText::showsWholeText() const
{
    return fits(QLabel::text(), font());
}

void StaticText::setPictureUnder(Picture picture, QPoint origin)
{
    under = std::move(picture);
    underOrigin = origin;
    luminance.reset();
    letterToStandOut();
}

void StaticText::letterToStandOut()
{
    const double below = luminanceUnderLetters();
    if (below < 0)
        return;
    const QColor ink = contrast(below, 0.0) >= contrast(below, 1.0) ? Qt::black : Qt::white;
    QPalette colours = palette();
    // Setting a palette costs more than choosing the colour, so only a new colour is set.
    if (colours.isBrushSet(QPalette::Active, QPalette::WindowText) && colours.color(QPalette::WindowText) == ink)
        return;
    colours.setColor(QPalette::WindowText, ink);
    setPalette(colours);
}

double StaticText::luminanceUnderLetters()
{
    if (!under || QLabel::text().isEmpty())
        return -1;
    const QPoint offset = pos() - underOrigin;
    const QRect onPicture(offset, size());
    if (!luminance || luminance->part() != onPicture)
        luminance.emplace(*under, onPicture);
    double weighted = 0;
    double cover = 0;
    for (const LetterCoverage::Pixel& pixel : letters.of(*this, QLabel::text())) {
        const QPoint at = offset + QPoint(pixel.x, pixel.y);
        if (!luminance->contains(at))
            continue;
        weighted += pixel.alpha * double(luminance->at(at));
        cover += pixel.alpha;
    }
    return cover > 0 ? weighted / cover : -1;
}

void StaticText::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

// Measured as the label lays its text out: wrapped at words when it wraps, each line at
// its full advance. A single line may reach into the label's bottom edge with the room
// kept below the letters; a second line must stand wholly inside.
bool StaticText::fits(const QString& shown, const QFont& f) const
{
    const QRect room = contentsRect();
    const QFontMetrics metrics(f);
    const int flags = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect wrapRoom(0, 0, room.width(), INT_MAX / 2);
    const QRect needed = metrics.boundingRect(wrapRoom, flags, shown);
    const int oneLine = metrics.boundingRect(wrapRoom, flags, QStringLiteral("0")).height();
    return needed.width() <= room.width() && needed.height() <= std::max(room.height(), oneLine);
}

void StaticText::showFitting()
{
    const QString whole = lineBreaks(raw);
    const qsizetype at = shortenable.isEmpty() ? -1 : raw.indexOf(shortenable);
    if (at < 0 || fits(whole, font())) {
        QLabel::setText(whole);
        letterToStandOut();
        return;
    }
    const auto shortened = [&](qsizetype kept) {
        return lineBreaks(raw.left(at) + shortenable.left(kept) + QChar(0x2026)
                          + raw.mid(at + shortenable.size()));
    };
    // The longest beginning of the part that lets the text fit; at worst only "…" is left.
    qsizetype low = 0;
    qsizetype high = shortenable.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(shortened(middle), font()))
            low = middle;
        else
            high = middle - 1;
    }
    QLabel::setText(shortened(low));
    letterToStandOut();
}
