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
#include <unordered_map>
#include <utility>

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

    // A single line no wider than the room fits without being laid out: it may reach into
    // the bottom edge. Most texts are such a line, and its advance costs less. A line that
    // does not wrap and is too wide at its advance is as wide laid out (a tab aside, which
    // the two expand apart), so it is not laid out as well: a name too long for its label
    // costs one measure for each size and cut tried.
    bool fits(const QString& shown) const
    {
        if (!shown.contains(QLatin1Char('\n'))) {
            if (metrics.horizontalAdvance(shown) <= wrapRoom.width())
                return true;
            if (!(flags & Qt::TextWordWrap) && !shown.contains(QLatin1Char('\t')))
                return false;
        }
        const QSize needed = metrics.boundingRect(wrapRoom, flags, shown).size();
        return needed.width() <= wrapRoom.width() && needed.height() <= height(needed.height());
    }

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

// Whether a text fits a room in a font is kept for the run: windows show the same few
// texts (a count, "N/A", a caption) in the same few rooms again and again, and each
// measure lays the text out. The table is left to the process's end, as the fonts it
// holds must not outlive the application; it is emptied when it grows large.
bool StaticText::fits(const QString& shown, const QFont& f) const
{
    struct Key {
        QString text;
        QFont font;
        QSize room;
        int flags;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            return qHashMulti(0, key.text, key.font, key.room.width(), key.room.height(), key.flags);
        }
    };
    static auto* const known = new std::unordered_map<Key, bool, KeyHash>;
    const Key key{shown, f, contentsRect().size(), int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0)};
    if (const auto found = known->find(key); found != known->end())
        return found->second;
    if (known->size() >= 4096)
        known->clear();
    const bool whole = TextRoom(*this, f).fits(shown);
    known->emplace(key, whole);
    return whole;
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
