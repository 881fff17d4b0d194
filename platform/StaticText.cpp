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

void StaticText::fitFontTo(const QStringList& widest)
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
    setFont(f);
    showFitting();
}

bool StaticText::showsWholeText() const
{
    return fits(QLabel::text(), font());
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
}
