#pragma once

#include <QLabel>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "platform/LetterCoverage.h"
#include "platform/LuminanceMap.h"
#include "platform/ResourceStore.h"

// A label that shows its text as plain text, never as markup (a profile name can hold
// anything), and shows a carriage return as a line break. text() gives back the text
// exactly as it was set, so callers can append to it.
//
// A fixed-size label can keep its whole text in view: the font can be sized down to fit
// the widest text the label will ever hold, and one part of the text (a name typed by the
// player) can be shortened with "…" so that the rest of the text stays whole.
//
// A label laid over a picture (a window's backdrop) can letter itself black or white,
// whichever stands out more against the part of the picture under its letters; a hidden
// label chooses when it shows.
class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent = nullptr);

    QString text() const { return raw; }
    void setText(const QString& text);
    // The first occurrence of shortenable in the text is cut short, with "…", as far as
    // the label needs to show the rest whole.
    void setText(const QString& text, const QString& shortenable);

    // Lowers the font's pixel size to the largest at which each text fits the label, the
    // first time the label is to show letters (shown, with a text): a label hidden or
    // empty at start loads no font of another size until then.
    void fitFontTo(const QStringList& widest);
    // Runs fit once, before the first of the labels shows letters (at once if one already
    // does); fit sets the labels' sizes.
    static void fitBeforeLettering(const QList<StaticText*>& labels, std::function<void()> fit);
    // The largest pixel size, up to the font's own, at which each text fits the label.
    int fittingPixelSize(const QStringList& widest) const;
    void setPixelSize(int pixels);
    // Whether the text, as shown, stands wholly inside the label.
    bool showsWholeText() const;
    // The picture the label lies on, its top-left corner at origin in the label's parent;
    // none leaves the colour as it is. The picture is read when it is set: one changed
    // later is set again.
    void setPictureUnder(Picture picture, QPoint origin = {});

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool fits(const QString& shown, const QFont& font) const;
    void runPendingFit();
    void showFitting();
    void letterToStandOut();
    // The relative luminance of the picture under the letters, each pixel weighted by
    // how much of it the letters cover; -1 when nothing is lettered on the picture.
    double luminanceUnderLetters();

    QString raw;
    QString shortenable;
    Picture under;
    QPoint underOrigin;
    // The luminance of the picture under the label, made anew when the picture, its
    // pixels or the label's place change.
    std::optional<LuminanceMap> luminance;
    LetterCoverage letters;
    // The fitting still to run, shared with the labels fitted together.
    std::shared_ptr<std::function<void()>> pendingFit;
};
