#include "platform/StaticText.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScopedValueRollback>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace {

QString lineBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The pixel size a font is drawn in, whether it is given in pixels or in points.
int pixelsOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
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
          wrapRoom(0, 0, label.contentsRect().width(), INT_MAX / 2), labelHeight(label.contentsRect().height())
    {
    }

    bool fits(const QString& shown) const
    {
        const QSize needed = metrics.boundingRect(wrapRoom, flags, shown).size();
        return needed.width() <= wrapRoom.width() && needed.height() <= height(needed.height());
    }

    // The share of what the text needs that the room holds, across and down, whichever is
    // less: below 1 for a text that does not fit.
    double share(const QString& shown) const
    {
        const QSize needed = metrics.boundingRect(wrapRoom, flags, shown).size();
        const auto part = [](int room, int need) { return need > 0 ? double(room) / need : 1.0; };
        return std::min(part(wrapRoom.width(), needed.width()), part(height(needed.height()), needed.height()));
    }

private:
    // The height a text may take: the label's, or one line's where a line is taller. Only
    // a text taller than the label has a line measured, which most texts are not.
    int height(int needed) const
    {
        if (needed <= labelHeight)
            return labelHeight;
        if (!oneLine)
            oneLine = metrics.boundingRect(wrapRoom, flags, QStringLiteral("0")).height();
        return std::max(labelHeight, *oneLine);
    }

    QFontMetrics metrics;
    int flags;
    QRect wrapRoom;
    int labelHeight;
    mutable std::optional<int> oneLine;
};

} // namespace

StaticText::StaticText(QWidget* parent) : QLabel(parent), own(font())
{
    setTextFormat(Qt::PlainText);
}

StaticText::~StaticText()
{
    if (line)
        line->removeOne(this);
}

void StaticText::setText(const QString& text)
{
    raw = text;
    showWhole();
}

// A font of the system's size, given in points, is left as it is.
void StaticText::fitFontTo(const QStringList& widest)
{
    if (own.pixelSize() > 0)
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
    const int largest = pixelsOf(own);
    if (largest <= 1)
        return largest;
    QStringList shown;
    for (const QString& text : widest)
        shown << lineBreaks(text);
    const TextRoom full(*this, own);
    const auto tooLarge = std::find_if(shown.cbegin(), shown.cend(), [&](const QString& text) { return !full.fits(text); });
    if (tooLarge == shown.cend())
        return largest;
    QFont f = own;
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

// Set here rather than through the font change it makes: the font shown may already be
// the new one, and setting an equal font changes nothing.
void StaticText::setPixelSize(int pixels)
{
    own.setPixelSize(pixels);
    showWhole();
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

void StaticText::letterAsOneLine(const QList<StaticText*>& labels)
{
    const auto shared = std::make_shared<QList<StaticText*>>(labels);
    for (StaticText* label : labels)
        label->line = shared;
    for (StaticText* label : labels)
        label->letterToStandOut();
}

// One colour for the labels of a line: the one under which the label that stands out
// less stands out more (for a label alone, the one that stands out more). Each label
// counts alike, so a short number beside a long caption is not lost in the caption's
// letters.
void StaticText::letterToStandOut()
{
    if (isHidden())
        return;
    const QList<StaticText*> together = line ? *line : QList<StaticText*>{this};
    double onBlack = std::numeric_limits<double>::infinity();
    double onWhite = onBlack;
    for (StaticText* label : together) {
        const double below = label->isHidden() ? -1 : label->luminanceUnderLetters();
        if (below < 0)
            continue;
        onBlack = std::min(onBlack, contrast(below, 0.0));
        onWhite = std::min(onWhite, contrast(below, 1.0));
    }
    if (std::isinf(onBlack))
        return;
    const QColor ink = onBlack >= onWhite ? Qt::black : Qt::white;
    for (StaticText* label : together)
        label->setInk(ink);
}

// Setting a palette costs more than choosing the colour, so only a new colour is set.
void StaticText::setInk(const QColor& ink)
{
    QPalette colours = palette();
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
        sizeToText();
        letterToStandOut();
    } else if (event->type() == QEvent::Show) {
        // Its window shown, a label lettered unmeasured may show smaller letters.
        const QFont lettered = font();
        sizeToText();
        if (font() != lettered)
            letterToStandOut();
    }
    return QLabel::event(event);
}

// A font set from outside (the layout's, a fitted size) is the label's own.
void StaticText::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !showingSize) {
        own = font();
        showWhole();
    }
}

void StaticText::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showWhole();
}

// A label shows the same text again as it is shown, moved or its window shown again:
// the text last measured is measured again only in another font or room.
QFont StaticText::measuredFont()
{
    const Measure now{QLabel::text(), own, contentsRect().size(), wordWrap()};
    if (lastMeasure.first != now) {
        QFont shown = own;
        if (!fits(now.text, own))
            shown.setPixelSize(fittingPixelSize({now.text}));
        lastMeasure = {now, shown};
    }
    return lastMeasure.second;
}

bool StaticText::fits(const QString& shown, const QFont& f) const
{
    return TextRoom(*this, f).fits(shown);
}

void StaticText::showWhole()
{
    runPendingFit();
    QLabel::setText(lineBreaks(raw));
    sizeToText();
    letterToStandOut();
}

// A label out of sight or empty measures nothing and keeps its own font: a label hidden
// or empty at start loads no font, and one in a window not yet shown is measured in the
// place the window shows it in (a hidden label learns its size only as it shows).
void StaticText::sizeToText()
{
    QFont shown = own;
    if (isVisible() && !QLabel::text().isEmpty())
        shown = measuredFont();
    if (font() == shown)
        return;
    const QScopedValueRollback<bool> keepOwn(showingSize, true);
    setFont(shown);
}
