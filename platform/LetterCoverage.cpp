#include "platform/LetterCoverage.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

namespace {

// A game shows a dozen messages and at most a hundred numbers in a label, but a message
// may name a player; past this many texts, the kept ones are dropped and kept afresh.
constexpr qsizetype textsKept = 128;

} // namespace

const std::vector<LetterCoverage::Pixel>& LetterCoverage::of(const QLabel& label, const QString& shown)
{
    const int labelFlags = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    if (label.font() != font || label.contentsRect() != room || labelFlags != flags || byText.size() >= textsKept) {
        font = label.font();
        room = label.contentsRect();
        flags = labelFlags;
        byText.clear();
    }
    auto kept = byText.find(shown);
    if (kept == byText.end())
        kept = byText.insert(shown, drawn(label, flags, shown));
    return *kept;
}

std::vector<LetterCoverage::Pixel> LetterCoverage::drawn(const QLabel& label, int flags, const QString& shown)
{
    QImage letters(label.size(), QImage::Format_Alpha8);
    letters.fill(Qt::transparent);
    {
        QPainter p(&letters);
        p.setFont(label.font());
        p.setPen(Qt::black);
        p.drawText(label.contentsRect(), flags, shown);
    }
    std::vector<Pixel> covered;
    const int width = letters.width();
    for (int y = 0; y < letters.height(); ++y) {
        const uchar* alphas = letters.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (alphas[x] != 0)
                covered.push_back({x, y, alphas[x]});
        }
    }
    return covered;
}
