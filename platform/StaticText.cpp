#include "platform/StaticText.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/NeverDestroyed.h"

namespace {

QString lineBreaks(QString text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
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

// A text laid out in lines as a painter draws it in a rectangle with alignment flags: a
// line break at each newline, wrapped at words where the flags say so, each line set on a
// whole pixel below the last, the lines aligned within the rectangle. A label measures a
// text in these lines and draws the same lines where the text fits, so such a text is
// laid out once. A text with a tab (which a label expands), a length variant or written
// right to left is left to the painter.
class TextLines {
public:
    static bool laysOut(const QString& text)
    {
        return !text.isEmpty() && !text.contains(QLatin1Char('\t')) && !text.contains(QChar(0x9c))
               && !text.isRightToLeft();
    }

    // Laid out for a rectangle the width wide and as deep as the lines need, which is how a
    // painter lays out a text that stands inside its rectangle.
    TextLines(const QString& text, const QFont& font, const QPaintDevice* device, qreal width, int flags)
        : layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font, device), flags(flags)
    {
        QTextOption option;
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(flags & Qt::AlignJustify ? Qt::AlignJustify : Qt::AlignLeft);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        const qreal lineWidth = flags & Qt::TextWordWrap ? std::max<qreal>(0, width) : qreal(0x01000000);
        const qreal leading = QFontMetricsF(font, device).leading();
        height = -leading;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            height = std::ceil(height + leading);
            line.setPosition(QPointF(0, height));
            height += line.ascent() + line.descent();
            wide = std::max(wide, line.naturalTextWidth());
        }
        layout.endLayout();
    }

    // Where the lines stand in the rectangle.
    QRectF bounds(const QRectF& room) const
    {
        return {room.x() + across(room.width(), wide), room.y() + down(room.height()), wide, height};
    }

    // Draws the lines in the painter's pen, cut at the rectangle where they pass it.
    void draw(QPainter& painter, const QRectF& room) const
    {
        const bool clip = !room.contains(bounds(room));
        if (clip) {
            painter.save();
            painter.setClipRect(room, Qt::IntersectClip);
        }
        const qreal y = room.y() + down(room.height());
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            line.draw(&painter, QPointF(room.x() + across(room.width(), line.horizontalAdvance()), y));
        }
        if (clip)
            painter.restore();
    }

private:
    qreal across(qreal room, qreal width) const
    {
        if (flags & Qt::AlignRight)
            return room - width;
        return flags & Qt::AlignHCenter ? (room - width) / 2 : 0;
    }

    qreal down(qreal room) const
    {
        if (flags & Qt::AlignBottom)
            return room - height;
        return flags & Qt::AlignVCenter ? (room - height) / 2 : 0;
    }

    QTextLayout layout;
    int flags;
    qreal height = 0;
    qreal wide = 0;
};

// The room a label gives its texts in one font, measured as the label lays its text out:
// wrapped at words when it wraps, each line at its full advance. A single line may reach
// into the label's bottom edge with the room kept below the letters; a second line must
// stand wholly inside.
class TextRoom {
public:
    TextRoom(const QLabel& label, const QFont& font)
        : device(label), font(font), metrics(font),
          flags(int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0)),
          wrapRoom(0, 0, label.contentsRect().width(), INT_MAX / 2), labelHeight(label.contentsRect().height())
    {
    }

    // Whether a text fits, and the lines it is drawn in where it does.
    struct Fit {
        bool whole;
        std::shared_ptr<const TextLines> lines;
    };

    // A text is measured in the lines the label draws, which it keeps for drawing.
    Fit measure(const QString& shown) const
    {
        if (!TextLines::laysOut(shown))
            return {fitsUnlaid(shown), nullptr};
        auto lines = std::make_shared<const TextLines>(shown, font, &device, wrapRoom.width(), flags);
        const bool whole = holds(lines->bounds(wrapRoom).toAlignedRect().size());
        return {whole, whole ? std::move(lines) : nullptr};
    }

    bool fits(const QString& shown) const { return measure(shown).whole; }

    // The largest size below pixels, the size of this room's font, at which the text might
    // fit, from its measures in this font taken in proportion; at least 1. A text that
    // wraps is taken to fill its lines, its longest word alone needing a line's width.
    int likelySize(const QString& shown, int pixels) const
    {
        const auto part = [](double room, double need) { return need > 0 ? room / need : 1.0; };
        // A single line's height fits, as a line may reach into the bottom edge: its width
        // is taken from its letters' own advances, which cost no layout.
        if (!(flags & Qt::TextWordWrap) && !shown.contains(QLatin1Char('\n')))
            return std::clamp(int(pixels * part(wrapRoom.width(), lettersAdvance(shown))), 1, pixels - 1);
        const QSize needed = metrics.boundingRect(wrapRoom, flags, shown).size();
        const double across = part(wrapRoom.width(), needed.width());
        if (!(flags & Qt::TextWordWrap))
            return std::clamp(int(pixels * std::min(across, part(height(needed.height()), needed.height()))), 1,
                              pixels - 1);
        if (wrapRoom.width() <= 0)
            return 1;
        // A word's width is taken as its share of its paragraph's letters.
        QList<int> advances;
        double widest = 0;
        for (const QString& paragraph : shown.split(QLatin1Char('\n'))) {
            const int advance = metrics.horizontalAdvance(paragraph);
            advances << advance;
            for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, double(advance) * word.size() / paragraph.size());
        }
        for (int size = pixels - 1; size > 1; --size) {
            const double scale = double(size) / pixels;
            qsizetype lines = 0;
            for (const int advance : advances)
                lines += std::max<qsizetype>(1, qsizetype(std::ceil(advance * scale / wrapRoom.width())));
            const double tall = lines * metrics.lineSpacing() * scale;
            if (widest * scale <= wrapRoom.width() && (lines == 1 || tall <= labelHeight))
                return size;
        }
        return 1;
    }

    // How many letters of kept fit after the beginning of shown, by the letters' own
    // advances on one line: a guess, which the text measured settles.
    qsizetype likelyKept(const QString& shown, const QString& kept) const
    {
        const QFontMetricsF letters(metrics);
        double taken = lettersAdvance(shown);
        qsizetype count = 0;
        for (const QChar letter : kept) {
            taken += letters.horizontalAdvance(letter);
            if (taken > wrapRoom.width())
                break;
            ++count;
        }
        return count;
    }

private:
    // A single line no wider than the room fits without being laid out: it may reach into
    // the bottom edge. A line that does not wrap and is too wide at its advance is as wide
    // laid out (a tab aside, which the two expand apart), so it is not laid out as well.
    bool fitsUnlaid(const QString& shown) const
    {
        if (!shown.contains(QLatin1Char('\n'))) {
            if (metrics.horizontalAdvance(shown) <= wrapRoom.width())
                return true;
            if (!(flags & Qt::TextWordWrap) && !shown.contains(QLatin1Char('\t')))
                return false;
        }
        return holds(metrics.boundingRect(wrapRoom, flags, shown).size());
    }

    bool holds(QSize needed) const
    {
        return needed.width() <= wrapRoom.width() && needed.height() <= height(needed.height());
    }

    // The sum of the letters' own advances: about a line's, without its kerning or the
    // glyphs its letters may join into.
    double lettersAdvance(const QString& shown) const
    {
        const QFontMetricsF letters(metrics);
        double sum = 0;
        for (const QChar letter : shown)
            sum += letters.horizontalAdvance(letter);
        return sum;
    }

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

    const QPaintDevice& device;
    QFont font;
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
    setText(text, QString());
}

void StaticText::setText(const QString& text, const QString& givesWay)
{
    raw = text;
    name = givesWay;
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

// Each font size costs a font engine of its own, and each text measured a layout, so few
// sizes are tried. A text's measure grows about in proportion to the font's size: the
// first text that does not fit at the font's own size gives the size to try first. An
// exact search then settles, with the sizes beside it, the largest at which every text
// fits; a likely one takes that size where it fits, and looks below it where it does not.
int StaticText::largestFitting(const QStringList& shown, int smallest, Search search) const
{
    const auto tooLarge = std::find_if(shown.cbegin(), shown.cend(), [&](const QString& text) { return !fits(text, own); });
    const int largest = pixelsOf(own);
    if (tooLarge == shown.cend())
        return largest;
    if (largest <= smallest)
        return 0;
    QFont f = own;
    const auto allFitAt = [&](int pixels) {
        f.setPixelSize(pixels);
        const TextRoom room(*this, f);
        return std::all_of(shown.cbegin(), shown.cend(), [&](const QString& text) { return room.fits(text); });
    };
    int size = std::clamp(TextRoom(*this, own).likelySize(*tooLarge, largest), smallest, largest - 1);
    if (allFitAt(size)) {
        while (search == Search::exact && size + 1 < largest && allFitAt(size + 1))
            ++size;
        return size;
    }
    while (size > smallest) {
        if (allFitAt(--size))
            return size;
    }
    return 0;
}

int StaticText::fittingPixelSize(const QStringList& widest) const
{
    const int largest = pixelsOf(own);
    if (largest <= 1)
        return largest;
    QStringList shown;
    for (const QString& text : widest)
        shown << lineBreaks(text);
    return std::max(1, largestFitting(shown, 1, Search::exact));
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
        showFitting();
        letterToStandOut();
    } else if (event->type() == QEvent::Show) {
        // Its window shown, a label lettered unmeasured may show smaller letters, or a
        // name cut short.
        const QFont lettered = font();
        const QString text = QLabel::text();
        showFitting();
        if (font() != lettered || QLabel::text() != text)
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
StaticText::Shown StaticText::measured()
{
    const Measure now{raw, name, own, contentsRect().size(), wordWrap()};
    if (lastMeasure.first != now)
        lastMeasure = {now, fitted()};
    return lastMeasure.second;
}

// The own font where the text fits it, else the largest smaller size down to the
// smallest legible one where it fits, else the name cut short at that size.
StaticText::Shown StaticText::fitted() const
{
    const QString whole = lineBreaks(raw);
    if (fits(whole, own))
        return {own, whole};
    const int smallest = std::min(smallestLegible, pixelsOf(own));
    // A wrapped text is taken to fill its lines, so that a larger size than the one its
    // measures give hardly ever fits; a line's proportion may fall a size short.
    const int size = largestFitting({whole}, smallest, wordWrap() ? Search::likely : Search::exact);
    QFont shown = own;
    shown.setPixelSize(size > 0 ? size : smallest);
    return {shown, size > 0 ? whole : withNameCut(shown)};
}

// The longest beginning of the name with which the text fits, "…" marking the cut; at
// worst only "…" is left of it. A text without the name is shown whole.
QString StaticText::withNameCut(const QFont& font) const
{
    const qsizetype at = name.isEmpty() ? -1 : raw.indexOf(name);
    if (at < 0)
        return lineBreaks(raw);
    const auto cut = [&](qsizetype kept) {
        return lineBreaks(raw.left(at) + name.left(kept) + QChar(0x2026) + raw.mid(at + name.size()));
    };
    const TextRoom room(*this, font);
    qsizetype low = 0;
    qsizetype high = name.size() - 1;
    // The cut the letters' own advances give is most often the one: it and the next
    // longer are measured first.
    const qsizetype likely = std::min(high, room.likelyKept(cut(0), name));
    if (room.fits(cut(likely))) {
        if (likely == high || !room.fits(cut(likely + 1)))
            return cut(likely);
        low = likely + 1;
    } else {
        high = likely - 1;
    }
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (room.fits(cut(middle)))
            low = middle;
        else
            high = middle - 1;
    }
    return cut(low);
}

namespace {

// What a text measured in a room in a font came to, kept for the run: windows show the same
// few texts (a count, "N/A", a caption) in the same few rooms again and again, and each
// measure lays the text out. A label that shows a text draws the lines it was measured in.
// The table is never destroyed (NeverDestroyed), as the fonts it holds must not outlive
// the application; it is emptied when it grows large.
struct MeasureKey {
    QString text;
    QFont font;
    QSize room;
    int flags;
    bool operator==(const MeasureKey&) const = default;
};

struct MeasureKeyHash {
    size_t operator()(const MeasureKey& key) const
    {
        return qHashMulti(0, key.text, key.font, key.room.width(), key.room.height(), key.flags);
    }
};

std::unordered_map<MeasureKey, TextRoom::Fit, MeasureKeyHash>& measures()
{
    static NeverDestroyed<std::unordered_map<MeasureKey, TextRoom::Fit, MeasureKeyHash>> known;
    return known.value;
}

MeasureKey measureKey(const QLabel& label, const QString& shown, const QFont& font)
{
    return {shown, font, label.contentsRect().size(),
            int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0)};
}

} // namespace

bool StaticText::fits(const QString& shown, const QFont& f) const
{
    auto& known = measures();
    const MeasureKey key = measureKey(*this, shown, f);
    if (const auto found = known.find(key); found != known.end())
        return found->second.whole;
    if (known.size() >= 4096)
        known.clear();
    return known.emplace(key, TextRoom(*this, f).measure(shown)).first->second.whole;
}

// A label draws its text in the lines it was measured in where it shows the text whole
// and draws it as it measured it: in its contents, with no margin or indent, enabled. Else
// it draws as a label does, laying the text out again.
void StaticText::paintEvent(QPaintEvent* event)
{
    const QString shown = QLabel::text();
    const auto& known = measures();
    const auto found = known.find(measureKey(*this, shown, font()));
    const bool asMeasured = found != known.end() && found->second.lines && margin() == 0
                            && (indent() == 0 || (indent() < 0 && frameWidth() == 0)) && isEnabled();
    if (!asMeasured) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    found->second.lines->draw(painter, contentsRect());
}

void StaticText::showWhole()
{
    runPendingFit();
    showFitting();
    letterToStandOut();
}

// A label hidden, empty or not yet given its place measures nothing: it shows its whole
// text in its own font, and one hidden or empty at start loads no font. A label placed
// and not hidden is measured as it is given its text, also in a window not yet shown, so
// that it is lettered once, in the size it shows; a place or size settled later (a
// hidden label learns its size only as it shows) measures it again.
void StaticText::showFitting()
{
    Shown shown{own, lineBreaks(raw)};
    if ((isVisible() || (!isHidden() && testAttribute(Qt::WA_Resized))) && !raw.isEmpty())
        shown = measured();
    if (QLabel::text() != shown.text)
        QLabel::setText(shown.text);
    if (font() == shown.font)
        return;
    const QScopedValueRollback<bool> keepOwn(showingSize, true);
    setFont(shown.font);
}
