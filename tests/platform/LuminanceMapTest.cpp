// A luminance map gives the relative luminance of each pixel of its part of a picture,
// looked up in any order and as often as asked, as the picture was when the map was made.

#include <gtest/gtest.h>

#include "platform/LuminanceMap.h"
#include "tests/support/Luminance.h"

TEST(LuminanceMap, GivesEachPixelAsThePictureWasWhenTheMapWasMade)
{
    QImage picture(40, 30, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    }
    const QImage original = picture.copy();
    const QRect part(-5, 10, 30, 40); // reaches past the picture's left and bottom edges
    LuminanceMap map(picture, part);
    picture.fill(Qt::white);

    EXPECT_EQ(map.part(), part);
    int lookedUp = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = part.bottom(); y >= part.top(); --y) {
            for (int x = part.right(); x >= part.left(); --x) {
                const QPoint at(x, y);
                ASSERT_EQ(map.contains(at), original.rect().contains(at)) << x << "," << y;
                if (!map.contains(at))
                    continue;
                ASSERT_FLOAT_EQ(map.at(at), float(testenv::relativeLuminance(original.pixel(at)))) << x << "," << y;
                ++lookedUp;
            }
        }
    }
    EXPECT_EQ(lookedUp, 2 * 25 * 20);
}
