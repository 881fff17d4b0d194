/*
 * Checks the generated art and sounds through ResourceStore and the Catalog's name-and-id tables.
 * Every picture must have its expected size, faces are read in lazily and shared, and masks are
 * pure black and white. Board holes must match BoardHoles' peg positions, suits must have the
 * right colour, the indicators must differ and the board must fit inside the shown width. The
 * catalog is released before and after each test, so lazy reading is checked from a fresh state.
 */
#include <gtest/gtest.h>

#include <QColor>

#include <map>

#include "app/Catalog.h"
#include "table/BoardHoles.h"

// The art the build generates, read through the application's own resource store.

namespace {

QSize expectedSize(const QString& name)
{
    // Pictures with a size of their own; the rest follow the name rules below.
    static const std::map<QString, QSize> sizes{
        {"PIC_BACK1", {72, 96}},          {"BB_false", {72, 22}},         {"bb_true", {72, 22}},
        {"PIC_4cards", {96, 110}},        {"PIC_sheep", {168, 103}},      {"PIC_CribbageBoard", {200, 580}},
        {"CribbageBoardMask", {200, 580}}, {"PIC_GreenBack", {853, 635}}, {"PIC_RedBack", {853, 635}},
        {"PIC_GoldBack", {853, 635}},     {"PIC_tovik", {853, 635}},      {"PIC_tovik3", {853, 635}},
        {"PIC_perspective", {853, 635}},  {"PIC_Stars", {853, 635}},      {"PIC_watercolor", {853, 635}},
    };
    const auto it = sizes.find(name);
    if (it != sizes.end())
        return it->second;
    // Five-character names ending in a digit, such as "PIC_8", and the same names with "mask"
    // added, such as "PIC_8mask", are the 36 by 45 digits.
    if (name.size() >= 5 && name[4].isDigit() && (name.size() == 5 || name.endsWith("mask")))
        return {36, 45};   // a digit or a digit's mask
    return {72, 96};       // a card face
}

Picture stored(const char* name)
{
    // A linear search by catalog name; a name not in the catalog gives a null picture.
    for (const Catalog::Entry& e : Catalog::pictures()) {
        if (qstrcmp(e.name, name) == 0)
            return ResourceStore::instance()->picture(e.id);
    }
    return nullptr;
}

int countPixels(const QImage& image, const std::function<bool(QColor)>& test)
{
    int n = 0;
    // The bool from the test adds 0 or 1 for each pixel.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixelColor(x, y));
    return n;
}

bool isRed(QColor c)
{
    // Strong red with little green or blue.
    return c.red() > 150 && c.green() < 80 && c.blue() < 90;
}

class ArtTest : public ::testing::Test {
protected:
    void SetUp() override { Catalog::releaseAll(); }
    void TearDown() override { Catalog::releaseAll(); }
};

} // namespace

TEST_F(ArtTest, EveryPictureIsStoredUnderItsIdAtItsSize)
{
    for (const Catalog::Entry& e : Catalog::pictures()) {
        Picture picture = ResourceStore::instance()->picture(e.id);
        ASSERT_NE(picture, nullptr) << e.name;
        EXPECT_EQ(picture->size(), expectedSize(e.name)) << e.name;
    }
}

// The faces are fetched at start but shown only from the first deal: their pixels are read
// in when first looked at, once for every holder of the picture.
TEST_F(ArtTest, AFaceIsReadInWhenFirstLookedAtAndAMissingIdIsNil)
{
    // Fetching the face does not read its pixels. A second fetch returns the same handle, and a
    // copy shares it.
    const Picture face = PIC_AS();
    const Picture held = face;
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(PIC_AS(), face);
    EXPECT_FALSE(face.isRead());

    // Dereferencing the copy reads the pixels, which the original then sees as read. Both point to
    // one image, equal to the resource converted to premultiplied ARGB.
    EXPECT_EQ(held->size(), QSize(72, 96));
    EXPECT_TRUE(face.isRead());
    EXPECT_EQ(face.get(), held.get());
    EXPECT_EQ(*face, QImage(":/pictures/169.png").convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // An id with no picture in the store gives null.
    EXPECT_EQ(ResourceStore::instance()->picture(220), nullptr);
}

TEST_F(ArtTest, EverySoundIsAShortWavUnderItsId)
{
    for (const Catalog::Entry& e : Catalog::sounds()) {
        Sound sound = ResourceStore::instance()->sound(e.id);
        ASSERT_NE(sound, nullptr) << e.name;
        // Every sound must last more than 20 ms and less than 2500 ms.
        EXPECT_GT(sound->durationMs(), 20) << e.name;
        EXPECT_LT(sound->durationMs(), 2500) << e.name;
    }
    EXPECT_LT(sound_peg()->durationMs(), 150) << "a peg sound per hole must stay brief";
    EXPECT_LT(sound_lowpeg()->durationMs(), 150);
}

TEST_F(ArtTest, MasksAreWhiteWhereDrawnAndBlackWhereClear)
{
    for (const char* name : {"CribbageBoardMask", "PIC_0mask", "PIC_1mask", "PIC_8mask"}) {
        Picture mask = stored(name);
        ASSERT_NE(mask, nullptr) << name;
        const int white = countPixels(*mask, [](QColor c) { return c == QColor(Qt::white); });
        const int black = countPixels(*mask, [](QColor c) { return c == QColor(Qt::black); });
        // A pixel counts as coloured when its channels differ. A mask must use only greys and
        // contain both pure black and pure white.
        const int coloured = countPixels(*mask, [](QColor c) { return c.red() != c.green() || c.green() != c.blue(); });
        EXPECT_GT(white, 0) << name;
        EXPECT_GT(black, 0) << name;
        EXPECT_EQ(coloured, 0) << name << " has colour in it";
    }
    // The board's mask clears only its rounded corners; a digit's clears all but the numeral.
    Picture board = PIC_CribbageBoard();
    ASSERT_NE(board, nullptr);
    // The board's opposite corners are transparent and its middle is opaque. On the 36 by 45
    // digit, the corner is clear and the pixel at (18, 22), near its middle, is drawn.
    EXPECT_EQ(qAlpha(board->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(board->pixel(199, 579)), 0);
    EXPECT_EQ(qAlpha(board->pixel(100, 300)), 255);
    Picture eight = PIC_8();
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(qAlpha(eight->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(eight->pixel(18, 22)), 255) << "the waist of the 8 is drawn";
}

TEST_F(ArtTest, BoardHolesLieUnderThePegs)
{
    Picture board = stored("PIC_CribbageBoard");
    ASSERT_NE(board, nullptr);
    // Each hole is sampled at its position shifted by half a peg less pegOffset. That board pixel
    // must be dark, with lightness below 70.
    const int centre = BoardHoles::pegSize / 2 - BoardHoles::pegOffset;
    for (const auto* track : {&BoardHoles::player, &BoardHoles::opponent}) {
        for (const BoardHoles::Hole& h : *track) {
            const QColor c = board->pixelColor(h.x + centre, h.y + centre);
            EXPECT_LT(c.lightness(), 70) << "no hole under the peg at " << h.x << "," << h.y;
        }
    }
}

TEST_F(ArtTest, HeartsAndDiamondsAreRedClubsAndSpadesAreNot)
{
    const std::map<const char*, bool> faces{
        {"PIC_AH", true}, {"PIC_7D", true},  {"PIC_TH", true},  {"PIC_2D", true},
        {"PIC_AS", false}, {"PIC_7C", false}, {"PIC_TS", false}, {"PIC_2C", false},
    };
    for (const auto& [name, red] : faces) {
        Picture face = stored(name);
        ASSERT_NE(face, nullptr) << name;
        // A face counts as red when more than 40 of its pixels pass isRed.
        EXPECT_EQ(countPixels(*face, isRed) > 40, red) << name;
    }
}

TEST_F(ArtTest, IndicatorsOnAndOffAreClearlyApart)
{
    Picture off = BB_false();
    Picture on = bb_true();
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    int differing = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 72; ++x) {
            const QColor a = off->pixelColor(x, y);
            const QColor b = on->pixelColor(x, y);
            // A pixel differs when its red, green and blue differences sum past 90. More than a
            // quarter of the 72 by 22 pixels, so over 396, must differ.
            differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 90;
        }
    EXPECT_GT(differing, 72 * 22 / 4);
}

// The main window shows only the left 187 pixels of the 200-pixel board: the board is
// drawn inside them, rim and all, and the strip beyond is clear.
TEST_F(ArtTest, TheBoardIsWholeWithinThePartTheWindowShows)
{
    Picture board = PIC_CribbageBoard();
    ASSERT_NE(board, nullptr);
    for (int y = 0; y < board->height(); ++y) {
        // Every column from shownWidth to the right edge must be fully transparent.
        for (int x = BoardHoles::shownWidth; x < board->width(); ++x)
            ASSERT_EQ(qAlpha(board->pixel(x, y)), 0) << "drawn past the shown part at " << x << "," << y;
    }
    const int middle = board->height() / 2;
    // In the middle row, the last shown column is opaque and darker than the column 11 places
    // further in.
    EXPECT_EQ(qAlpha(board->pixel(BoardHoles::shownWidth - 1, middle)), 255);
    EXPECT_LT(board->pixelColor(BoardHoles::shownWidth - 1, middle).lightness(),
              board->pixelColor(BoardHoles::shownWidth - 12, middle).lightness())
        << "the right rim's dark edge shows";
}
