#pragma once

#include <QLabel>
#include <QStringList>

#include <functional>
#include <memory>

#include "platform/LetteringColour.h"
#include "platform/Picture.h"

// A label that shows its text as plain text, never as markup (a profile name can hold
// anything), and shows a carriage return as a line break. text() gives back the text
// exactly as it was set, so callers can append to it.
//
// A fixed-size label shows its whole text: a text that does not fit the label in its own
// font (in the lines it wraps into, where the label wraps) is shown in the largest smaller
// size at which it does, down to a legible 12 px (or the label's own size, where that is
// smaller). A text that does not fit even then gives way in one part of it, a name typed
// by the player: the name keeps its beginning, cut short with "…", and the rest of the
// text stays whole. The label's own font can also be sized down, once, to fit the widest
// text the label will ever hold, so that texts that change (a count, a score) keep one
// size. A text is measured as the label draws it, and QLabel draws what the fitting chose.
//
// A label laid over a picture letters itself in the colour that stands out on it
// (LetteringColour).
class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent = nullptr);

    // The smallest pixel size a label shows its text in, unless its own is smaller.
    static constexpr int smallestLegible = 12;

    QString text() const { return raw; }
    void setText(const QString& text);
    // The first occurrence of name in the text is the part that gives way, cut short with
    // "…", where the text does not fit at the smallest legible size.
    void setText(const QString& text, const QString& name);

    // Lowers its own font's pixel size to the largest at which each text fits the label, the
    // first time the label is to show letters (shown, with a text): a label hidden or
    // empty at start loads no font of another size until then.
    void fitFontTo(const QStringList& widest);
    // Runs fit once, before the first of the labels shows letters (at once if one already
    // does); fit sets the labels' sizes.
    static void fitBeforeLettering(const QList<StaticText*>& labels, std::function<void()> fit);
    // The largest pixel size, up to the label's own font's, at which each text fits the label.
    int fittingPixelSize(const QStringList& widest) const;
    // Sets the pixel size of the label's own font.
    void setPixelSize(int pixels);
    // Whether the text, as shown, stands wholly inside the label.
    bool showsWholeText() const;
    // The picture the label lies on, its top-left corner at origin in the label's parent;
    // none leaves the colour as it is. The picture is read when it is set: one changed
    // later is set again.
    void setPictureUnder(Picture picture, QPoint origin = {});
    // The labels read as one line: they are lettered in one colour, the one under which
    // the label that stands out less against the picture under its letters stands out
    // more, of those that show.
    static void letterAsOneLine(const QList<StaticText*>& labels);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the label shows: a text, whole or with the name cut short, in a font.
    struct Shown {
        QFont font;
        QString text;
    };

    bool fits(const QString& shown, const QFont& font) const;
    // How far a size is sought: the largest that fits, or the one that the text's
    // measures give in proportion where it fits.
    enum class Search { exact, likely };
    // The pixel size from smallest up to the own font's at which each text fits the label,
    // or 0 when none does.
    int largestFitting(const QStringList& shown, int smallest, Search search) const;
    Shown fitted() const;
    QString withNameCut(const QFont& font) const;
    void runPendingFit();
    void showWhole();
    bool showFitting();
    const Shown& measured();
    bool letter(const Shown& shown);

    QString raw;
    QString name;
    // The font the label is laid out or fitted in; the font shown is smaller while its
    // text does not fit this one.
    QFont own;
    // Set while the label changes the font it shows, which leaves its own font as it is.
    bool showingSize = false;
    // What a text was measured in, and what it is shown as.
    struct Measure {
        QString text;
        QString name;
        QFont own;
        QSize room;
        bool wrapped;
        bool operator==(const Measure&) const = default;
    };
    std::pair<Measure, Shown> lastMeasure;
    LetteringColour colour{*this};
    // The fitting still to run, shared with the labels fitted together.
    std::shared_ptr<std::function<void()>> pendingFit;
};
