#include "platform/LetteringColour.h"

#include <QLabel>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The contrast ratio of two relative luminances, as the usual accessibility measure
// defines it.
double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

LetteringColour::~LetteringColour()
{
    if (line)
        line->removeOne(this);
}

void LetteringColour::setPictureUnder(Picture picture, QPoint origin)
{
    under = std::move(picture);
    underOrigin = origin;
    choose();
}

void LetteringColour::asOneLine(const QList<LetteringColour*>& colours)
{
    const auto shared = std::make_shared<QList<LetteringColour*>>(colours);
    for (LetteringColour* colour : colours)
        colour->line = shared;
    for (LetteringColour* colour : colours)
        colour->choose();
}

// One colour for the labels of a line: the one under which the label that stands out
// less stands out more (for a label alone, the one that stands out more). Each label
// counts alike, so a short number beside a long caption is not lost in the caption's
// letters.
void LetteringColour::choose()
{
    // Most labels lie on no picture and read as no line: they keep their colour.
    if (label.isHidden() || (!under && !line))
        return;
    const QList<LetteringColour*> together = line ? *line : QList<LetteringColour*>{this};
    double onBlack = std::numeric_limits<double>::infinity();
    double onWhite = onBlack;
    for (LetteringColour* colour : together) {
        const double below = colour->label.isHidden() ? -1 : colour->luminanceUnderLetters();
        if (below < 0)
            continue;
        onBlack = std::min(onBlack, contrast(below, 0.0));
        onWhite = std::min(onWhite, contrast(below, 1.0));
    }
    if (std::isinf(onBlack))
        return;
    const QColor ink = onBlack >= onWhite ? Qt::black : Qt::white;
    for (LetteringColour* colour : together)
        colour->setInk(ink);
}

// Setting a palette costs more than choosing the colour, so only a new colour is set.
void LetteringColour::setInk(const QColor& ink)
{
    QPalette colours = label.palette();
    if (colours.isBrushSet(QPalette::Active, QPalette::WindowText) && colours.color(QPalette::WindowText) == ink)
        return;
    colours.setColor(QPalette::WindowText, ink);
    label.setPalette(colours);
}

double LetteringColour::luminanceUnderLetters()
{
    const QString shown = label.text();
    if (!under || shown.isEmpty())
        return -1;
    const QPoint offset = label.pos() - underOrigin;
    const QRect onPicture(offset, label.size());
    if (!luminance || luminance->part() != onPicture || luminance->pictureKey() != under->cacheKey())
        luminance.emplace(*under, onPicture);
    double weighted = 0;
    double cover = 0;
    for (const LetterCoverage::Pixel& pixel : letters.of(label, shown)) {
        const QPoint at = offset + QPoint(pixel.x, pixel.y);
        if (!luminance->contains(at))
            continue;
        weighted += pixel.alpha * double(luminance->at(at));
        cover += pixel.alpha;
    }
    return cover > 0 ? weighted / cover : -1;
}
