// A label lettered over a picture is black or white, whichever stands out on the part of
// the picture that its letters cover, wherever a change of the label moves its letters.

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>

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
