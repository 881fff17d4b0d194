#include "platform/StaticText.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>
#include <climits>
#include <utility>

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

// The room a label gives its texts in one font, measured as the label lays its text out:
// wrapped at words when it wraps, each line at its full advance. A single line may reach
// into the label's bottom edge with the room kept below the letters; a second line must
// stand wholly inside.
class TextRoom {
public:
    TextRoom(const QLabel& label, const QFont& font)
        : metrics(font), flags(int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0)),
          wrapRoom(0, 0, label.contentsRect().width(), INT_MAX / 2),
          height(std::max(label.contentsRect().height(), metrics.boundingRect(wrapRoom, flags, QStringLiteral("0")).height()))
    {
    }

    bool fits(const QString& shown) const
    {
        const QSize needed = metrics.boundingRect(wrapRoom, flags, shown).size();
        return needed.width() <= wrapRoom.width() && needed.height() <= height;
    }

    // The share of what the text needs that the room holds, across and down, whichever is
    // less: below 1 for a text that does not fit.
    double share(const QString& shown) const
    {
        const QSize needed = metrics.boundingRect(wrapRoom, flags, shown).size();
        const auto part = [](int room, int need) { return need > 0 ? double(room) / need : 1.0; };
        return std::min(part(wrapRoom.width(), needed.width()), part(height, needed.height()));
    }

private:
    QFontMetrics metrics;
    int flags;
    QRect wrapRoom;
    int height;
};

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
        fitBeforeLettering({this}, [this, widest] { setPixelSize(fittingPixelSize(widest)); });
}

// Each size measured costs a font engine, and labels that show nothing at start (hidden, or
// empty until a game gives them a number) would load them only to wait. The fitting
// depends on nothing that changes meanwhile, so waiting gives the same size.
void StaticText::fitBeforeLettering(const QList<StaticText*>& labels, std::function<void()> fit)
{
    const auto shared = std::make_shared<std::function<void()>>(std::move(fit));
    for (StaticText* label : labels)
        label->pendingFit = shared;
    for (StaticText* label : labels)
        label->runPendingFit();
}

void StaticText::runPendingFit()
{
    if (!pendingFit || isHidden() || raw.isEmpty())
        return;
    // Emptied for the labels that share it, so that it runs once.
    const std::function<void()> fit = std::exchange(*pendingFit, {});
    pendingFit.reset();
    if (fit)
        fit();
}

// Each font size costs the start a font engine of its own, and each text measured a layout,
// so few sizes are tried. A text's measure grows about in proportion to the font's size:
// the first text that does not fit at the font's own size gives the size to try first,
// and the sizes beside it settle the largest at which every text fits.
int StaticText::fittingPixelSize(const QStringList& widest) const
{
    QFont f = font();
    const int largest = f.pixelSize();
    if (largest <= 1)
        return largest;
    QStringList shown;
    for (const QString& text : widest)
        shown << lineBreaks(text);
    const TextRoom full(*this, f);
    const auto tooLarge = std::find_if(shown.cbegin(), shown.cend(), [&](const QString& text) { return !full.fits(text); });
    if (tooLarge == shown.cend())
        return largest;
    const auto allFitAt = [&](int pixels) {
        f.setPixelSize(pixels);
        const TextRoom room(*this, f);
        return std::all_of(shown.cbegin(), shown.cend(), [&](const QString& text) { return room.fits(text); });
    };
    int size = std::clamp(int(largest * full.share(*tooLarge)), 1, largest - 1);
    if (allFitAt(size)) {
        while (size + 1 < largest && allFitAt(size + 1))
            ++size;
        return size;
    }
    while (size > 1 && !allFitAt(--size)) {
    }
    return size;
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
    letterToStandOut();
}

void StaticText::letterToStandOut()
{
    if (isHidden())
        return;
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
    if (!luminance || luminance->part() != onPicture || luminance->pictureKey() != under->cacheKey())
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

bool StaticText::event(QEvent* event)
{
    if (event->type() == QEvent::ShowToParent) {
        runPendingFit();
        letterToStandOut();
    }
    return QLabel::event(event);
}

void StaticText::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showFitting();
}

bool StaticText::fits(const QString& shown, const QFont& f) const
{
    return TextRoom(*this, f).fits(shown);
}

void StaticText::showFitting()
{
    runPendingFit();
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
