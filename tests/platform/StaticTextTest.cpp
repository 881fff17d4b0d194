// A label lettered over a picture is black or white, whichever stands out on the part of
// the picture that its letters cover, wherever a change of the label moves its letters.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>

#include <functional>
#include <string>

#include "platform/StaticText.h"

namespace {

// Black above row 10 and left of column 100, white elsewhere.
Picture blackCorner()
{
    auto picture = std::make_shared<QImage>(200, 60, QImage::Format_ARGB32_Premultiplied);
    picture->fill(Qt::white);
    QPainter(picture.get()).fillRect(0, 0, 100, 10, Qt::black);
    return picture;
}

QString lettering(const StaticText& label)
{
    return label.palette().color(QPalette::WindowText).name();
}

} // namespace

TEST(StaticTextOnAPicture, TheColourFollowsTheLettersAndThePicture)
{
    QWidget window;
    StaticText label(&window);
    label.setGeometry(0, 0, 200, 60);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setPixelSize(8);
    label.setText(QStringLiteral("88"));
    const Picture picture = blackCorner();
    label.setPictureUnder(picture);
    window.show(); // a hidden label is resized only when it shows
    ASSERT_EQ(lettering(label), QColor(Qt::white).name()) << "small letters in the black corner";

    // Each step moves the same text's letters, or changes what lies under them.
    struct Step {
        const char* what;
        std::function<void()> act;
        Qt::GlobalColor expected;
    };
    const Step steps[] = {
        {"aligned right, the text set again", [&] {
             label.setAlignment(Qt::AlignRight | Qt::AlignTop);
             label.setText(QStringLiteral("88"));
         }, Qt::black},
        {"narrowed, right-aligned letters come back into the corner", [&] { label.resize(60, 60); },
         Qt::white},
        {"tall letters reach below the corner", [&] { label.setPixelSize(50); }, Qt::black},
        {"small again", [&] { label.setPixelSize(8); }, Qt::white},
        {"the picture painted white where it lies", [&] {
             picture->fill(Qt::white);
             label.setPictureUnder(picture);
         }, Qt::black},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(lettering(label), QColor(step.expected).name()) << step.what;
    }
}

// A label draws pixel for pixel what a plain label draws of the text it shows, in its font
// and colour, in every alignment, wrapped or not, with joined letters, an "&" that is no
// mnemonic, spaces at either end and two lines, at its own size, smaller and with the name
// cut.
TEST(StaticTextDrawn, AsAPlainLabelDrawsItsText)
{
    const QStringList texts = {QStringLiteral("Ann"), QStringLiteral("ffi fl Wo AV To & B  "),
                               QStringLiteral("  Cut for the crib on the new game.\nwins!"),
                               QStringLiteral("Bartholomew Montgomery-Smythe, the Elder")};
    const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                        Qt::AlignRight | Qt::AlignBottom, Qt::AlignHCenter | Qt::AlignTop};
    QPalette colours;
    colours.setColor(QPalette::WindowText, Qt::darkRed);
    for (const bool wrap : {false, true}) {
        for (const Qt::Alignment alignment : alignments) {
            for (const QString& text : texts) {
                SCOPED_TRACE(text.toStdString() + (wrap ? " wrapped" : "") + " aligned " + std::to_string(alignment));
                QWidget window; // placed in a window, a label measures its text
                StaticText label(&window);
                label.setPalette(colours);
                label.setAlignment(alignment);
                label.setWordWrap(wrap);
                label.setFixedSize(150, 36);
                label.setPixelSize(14);
                label.setText(text, text.left(12));
                QLabel plain(&window);
                plain.setTextFormat(Qt::PlainText);
                plain.setPalette(colours);
                plain.setAlignment(alignment);
                plain.setWordWrap(wrap);
                plain.setFixedSize(label.size());
                plain.setFont(label.font());
                plain.setText(label.QLabel::text());
                EXPECT_EQ(label.grab().toImage(), plain.grab().toImage());
            }
        }
    }
}
