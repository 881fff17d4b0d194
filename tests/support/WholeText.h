#pragma once

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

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

} // namespace testenv
