#pragma once

#include <QList>
#include <QPoint>

#include <memory>
#include <optional>

#include "platform/LetterCoverage.h"
#include "platform/LuminanceMap.h"
#include "platform/Picture.h"

class QColor;
class QLabel;

// The colour a label laid over a picture (a window's backdrop) letters in: black or white,
// whichever stands out more against the part of the picture under its letters. Labels
// that read as one line share one colour, the one under which the label that stands out
// less stands out more. A hidden label chooses when it shows.
class LetteringColour {
public:
    explicit LetteringColour(QLabel& label) : label(label) { }
    ~LetteringColour();
    LetteringColour(const LetteringColour&) = delete;
    LetteringColour& operator=(const LetteringColour&) = delete;

    // The picture the label lies on, its top-left corner at origin in the label's parent;
    // none leaves the colour as it is. The picture is read when it is set: one changed
    // later is set again.
    void setPictureUnder(Picture picture, QPoint origin);
    // The labels read as one line, this one's among them.
    static void asOneLine(const QList<LetteringColour*>& colours);
    // Letters the label, and the labels of its line, in the colour that stands out, where
    // the label shows and lies on a picture.
    void choose();

private:
    void setInk(const QColor& ink);
    // The relative luminance of the picture under the letters, each pixel weighted by
    // how much of it the letters cover; -1 when nothing is lettered on the picture.
    double luminanceUnderLetters();

    QLabel& label;
    // The labels lettered as one line with this one, this one among them.
    std::shared_ptr<QList<LetteringColour*>> line;
    Picture under;
    QPoint underOrigin;
    // The luminance of the picture under the label, made anew when the picture, its
    // pixels or the label's place change.
    std::optional<LuminanceMap> luminance;
    LetterCoverage letters;
};
