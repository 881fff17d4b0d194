#include "platform/StaticText.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScopedValueRollback>

#include <algorithm>
#include <climits>
#include <cmath>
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

// The room a label gives its texts in one font. A text's lines take the size a painter
// lays them out in, wrapped at words where the label wraps; the painter draws them whole
// where that size stands inside the label, wherever the alignment places them. A single
// line may reach into the label's bottom edge with the room kept below the letters; a
// second line must stand wholly inside.
class TextRoom {
public:
    TextRoom(const QLabel& label, const QFont& font) : TextRoom(label, font, label.contentsRect().size()) { }

    // What the size of a text's lines depends on besides the text and the font: the
    // label's width where it wraps, its layout flags (wrapping, a justified alignment),
    // and the dots per inch of the label's screen, by which the metrics turn a size in
    // points into pixels.
    struct LayoutFacts {
        int wrapWidth;
        int flags;
        int dpi;
        bool operator==(const LayoutFacts&) const = default;
    };
    LayoutFacts layoutFacts() const
    {
        return {flags & Qt::TextWordWrap ? wrapRoom.width() : 0, flags, label.logicalDpiY()};
    }

    // The size of the text's lines, which depends on the label's width only where it wraps.
    QSize needed(const QString& shown) const { return metrics().boundingRect(wrapRoom, flags, shown).size(); }

    bool holds(QSize needed) const
    {
        return needed.width() <= wrapRoom.width() && needed.height() <= height(needed.height());
    }

    // Measured anew: a search tries each smaller size and each cut of a name once.
    bool fits(const QString& shown) const { return holds(needed(shown)); }

    // The largest size below pixels, the size of this room's font, at which the text might
    // fit, from the size of its lines in this font taken in proportion; at least 1. A text
    // that wraps is taken to fill its lines, its longest word alone needing a line's width.
    int likelySize(const QString& shown, QSize lines, int pixels) const
    {
        const auto part = [](double room, double need) { return need > 0 ? room / need : 1.0; };
        if (!(flags & Qt::TextWordWrap))
            return std::clamp(int(pixels * std::min(part(wrapRoom.width(), lines.width()),
                                                    part(height(lines.height()), lines.height()))),
                              1, pixels - 1);
        if (wrapRoom.width() <= 0)
            return 1;
        // A word's width is taken as its share of its paragraph's letters.
        const QFontMetrics letters = metrics();
        QList<int> advances;
        double widest = 0;
        for (const QString& paragraph : shown.split(QLatin1Char('\n'))) {
            const int advance = letters.horizontalAdvance(paragraph);
            advances << advance;
            for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, double(advance) * word.size() / paragraph.size());
        }
        for (int size = pixels - 1; size > 1; --size) {
            const double scale = double(size) / pixels;
            qsizetype wrapped = 0;
            for (const int advance : advances)
                wrapped += std::max<qsizetype>(1, qsizetype(std::ceil(advance * scale / wrapRoom.width())));
            const double tall = wrapped * letters.lineSpacing() * scale;
            if (widest * scale <= wrapRoom.width() && (wrapped == 1 || tall <= labelHeight))
                return size;
        }
        return 1;
    }

    // How many letters of kept fit after the beginning of shown, by the letters' own
    // advances on one line: a guess, which the text measured settles.
    qsizetype likelyKept(const QString& shown, const QString& kept) const
    {
        const QFontMetricsF letters(metrics());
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
    TextRoom(const QLabel& label, const QFont& font, QSize inside)
        : label(label), font(font),
          flags(int(label.alignment() & Qt::AlignJustify) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0)),
          wrapRoom(0, 0, inside.width(), INT_MAX / 2), labelHeight(inside.height())
    {
    }

    // The sum of the letters' own advances: about a line's, without its kerning or the
    // glyphs its letters may join into.
    double lettersAdvance(const QString& shown) const
    {
        const QFontMetricsF letters(metrics());
        double sum = 0;
        for (const QChar letter : shown)
            sum += letters.horizontalAdvance(letter);
        return sum;
    }

    // The height a text may take: the label's, or one line's where a line is taller. Only
    // a text taller than the label has a line measured, which most texts are not.
    int height(int tall) const
    {
        if (tall <= labelHeight)
            return labelHeight;
        if (!oneLine)
            oneLine = needed(QStringLiteral("0")).height();
        return std::max(labelHeight, *oneLine);
    }

    // Made for each measure: a text found in the table of sizes needs none.
    QFontMetrics metrics() const { return QFontMetrics(font, &label); }

    const QLabel& label;
    QFont font;
    int flags;
    QRect wrapRoom;
    int labelHeight;
    mutable std::optional<int> oneLine;
};

// The size of a text's lines in a font and a label's layout (TextRoom::layoutFacts), kept
// for the run: windows show the same few texts (a count, "N/A", a caption) again and
// again, in labels of the same few widths, and each measure lays the text out. Fonts are
// told apart as Qt tells them apart: QFont's == weighs every attribute of a font, those
// that a later Qt adds too. The table holds fonts, so it is never destroyed
// (NeverDestroyed). It is emptied when it grows large.
struct SizeKey {
    QString text;
    QFont font;
    TextRoom::LayoutFacts layout;
    bool operator==(const SizeKey&) const = default;
};

// The text and the font's sizes tell most keys apart; equal fonts have equal sizes.
struct SizeKeyHash {
    size_t operator()(const SizeKey& key) const
    {
        return qHashMulti(0, key.text, key.font.pointSizeF(), key.font.pixelSize(), key.layout.wrapWidth);
    }
};

// The size of the text's lines in the room's font.
QSize linesOf(const TextRoom& room, const QString& shown, const QFont& font)
{
    static NeverDestroyed<std::unordered_map<SizeKey, QSize, SizeKeyHash>> table;
    auto& known = table.value;
    SizeKey key{shown, font, room.layoutFacts()};
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    if (known.size() >= 4096)
        known.clear();
    return known.emplace(std::move(key), room.needed(shown)).first->second;
}

} // namespace

StaticText::StaticText(QWidget* parent) : QLabel(parent), own(font())
{
    setTextFormat(Qt::PlainText);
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
    const TextRoom full(*this, own);
    int size = std::clamp(full.likelySize(*tooLarge, linesOf(full, *tooLarge, own), largest), smallest, largest - 1);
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
    colour.setPictureUnder(std::move(picture), origin);
}

void StaticText::letterAsOneLine(const QList<StaticText*>& labels)
{
    QList<LetteringColour*> colours;
    for (StaticText* label : labels)
        colours << &label->colour;
    LetteringColour::asOneLine(colours);
}

bool StaticText::event(QEvent* event)
{
    if (event->type() == QEvent::ShowToParent) {
        runPendingFit();
        // A label seen as it shows was fitted by the Show event that came just before.
        if (!isVisible())
            showFitting();
        colour.choose();
    } else if (event->type() == QEvent::Show) {
        // Its window shown, a label lettered unmeasured may show smaller letters, or a
        // name cut short.
        if (showFitting())
            colour.choose();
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
const StaticText::Shown& StaticText::measured()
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

bool StaticText::fits(const QString& shown, const QFont& f) const
{
    const TextRoom room(*this, f);
    return room.holds(linesOf(room, shown, f));
}

void StaticText::showWhole()
{
    runPendingFit();
    showFitting();
    colour.choose();
}

// A label hidden, empty or not yet given its place measures nothing: it shows its whole
// text in its own font, and one hidden or empty at start loads no font. A label placed
// and not hidden is measured as it is given its text, also in a window not yet shown, so
// that it is lettered once, in the size it shows; a place or size settled later (a
// hidden label learns its size only as it shows) measures it again.
bool StaticText::showFitting()
{
    const bool placed = isVisible() || (!isHidden() && testAttribute(Qt::WA_Resized));
    if (placed && !raw.isEmpty())
        return letter(measured());
    return letter({own, lineBreaks(raw)});
}

// Shows the text in the font; true where either is new.
bool StaticText::letter(const Shown& shown)
{
    const bool newText = QLabel::text() != shown.text;
    if (newText)
        QLabel::setText(shown.text);
    if (font() == shown.font)
        return newText;
    const QScopedValueRollback<bool> keepOwn(showingSize, true);
    setFont(shown.font);
    return true;
}
