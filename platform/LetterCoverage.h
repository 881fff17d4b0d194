#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>

#include <vector>

class QLabel;

// The pixels that a label's letters cover, and how much each, as the label draws a text.
// Drawing the letters costs far more than reading them back, and a label shows the same
// few texts again and again (a count, a score, the prompts), so each text's pixels are
// kept for as long as the label's font, room and alignment stay the same.
class LetterCoverage {
public:
    struct Pixel {
        int x;
        int y;
        int alpha; // 1 to 255: how much of the pixel the letters cover
    };

    // The covered pixels of the text as the label would draw it, in the label's coordinates.
    const std::vector<Pixel>& of(const QLabel& label, const QString& shown);

private:
    static std::vector<Pixel> drawn(const QLabel& label, int flags, const QString& shown);

    QFont font;
    QRect room;
    int flags = 0;
    QHash<QString, std::vector<Pixel>> byText;
};
