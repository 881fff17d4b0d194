#pragma once

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

namespace testenv {

// Each text a label shows stands wholly inside it, in the font it is shown in: a line that
// does not wrap at its full width, a wrapping text in the lines it wraps into, all of them
// within the height.
inline ::testing::AssertionResult showsWholeText(const QLabel& label)
{
    const QRect room = label.contentsRect();
    const QFontMetrics metrics(label.font());
    const QStringList lines = label.text().split('\n');
    int height = 0;
    for (const QString& line : lines) {
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 10000),
                                                   label.wordWrap() ? int(Qt::TextWordWrap) : 0, line);
        if (metrics.horizontalAdvance(line) > room.width() && (!label.wordWrap() || wrapped.width() > room.width()))
            return ::testing::AssertionFailure() << label.objectName().toStdString() << " cuts \""
                                                 << line.toStdString() << "\"";
        height += label.wordWrap() ? wrapped.height() : metrics.lineSpacing();
    }
    if (lines.size() > 1 && height > room.height())
        return ::testing::AssertionFailure() << label.objectName().toStdString() << " has no room below for \""
                                             << label.text().toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

// The label's text drawn as the label lays it out, by a label as wide and high but with a
// broad margin all round, where nothing stops the letters: every pixel inked lies inside
// the label's room, so the label itself, which stops its letters at its edges, cuts none.
// Its letters are also as large as a player can read: the smallest legible size, or the
// label's own where that is smaller.
inline ::testing::AssertionResult inkedWithin(const QLabel& label, int ownPixels, int legible = 12)
{
    const int shown = QFontInfo(label.font()).pixelSize();
    if (shown < std::min(legible, ownPixels))
        return ::testing::AssertionFailure() << label.objectName().toStdString() << " letters at " << shown << " px";
    const QRect room = label.contentsRect();
    const int margin = 2 * std::max(room.width(), room.height());
    QLabel unbounded;
    unbounded.setTextFormat(Qt::PlainText);
    unbounded.setFont(label.font());
    unbounded.setAlignment(label.alignment());
    unbounded.setWordWrap(label.wordWrap());
    unbounded.setText(label.text());
    unbounded.setContentsMargins(margin, margin, margin, margin);
    unbounded.resize(room.width() + 2 * margin, room.height() + 2 * margin);
    QPalette colours;
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    unbounded.setPalette(colours);
    unbounded.setAutoFillBackground(true);
    const QImage drawn = unbounded.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside(margin, margin, room.width(), room.height());
    int within = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            if (!inside.contains(x, y))
                return ::testing::AssertionFailure() << label.objectName().toStdString() << " inks (" << x - margin
                                                     << ", " << y - margin << ") outside its " << room.width() << "x"
                                                     << room.height() << " room";
            ++within;
        }
    }
    if (within == 0)
        return ::testing::AssertionFailure() << label.objectName().toStdString() << " inks nothing";
    return ::testing::AssertionSuccess();
}

} // namespace testenv
