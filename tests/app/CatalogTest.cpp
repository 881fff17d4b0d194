/*
 * Tests the picture and sound catalog against a fake store that each test installs. A picture
 * missing from the store is asked for again on every call until it exists, and is cached after
 * that. A digit picture is masked from its mask picture. Pictures and sounds that share an id are
 * kept in separate caches. SetUp empties the catalog before installing the fake, and TearDown
 * empties it again and reinstalls the earlier store, so nothing cached crosses between tests.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/Catalog.h"

namespace {

// A store that holds only the ids it is given, and counts what it is asked.
class FakeStore : public ResourceStore {
public:
    std::map<int, QImage> images;
    std::map<int, int> pictureAsks;
    bool soundPresent = true;

    // Each ask is counted, misses included, so the tests can tell a cached answer from a fresh
    // ask. The store returns a copy of the stored image, or null.
    Picture picture(int id) override
    {
        ++pictureAsks[id];
        auto it = images.find(id);
        return it == images.end() ? nullptr : std::make_shared<QImage>(it->second);
    }
    Sound sound(int id) override
    {
        // The clip's URL is built from the id, so a test can read back which id was asked.
        return soundPresent ? std::make_shared<SoundClip>(QUrl(QString("qrc:/sounds/%1.wav").arg(id)))
                            : nullptr;
    }
};

QImage filled(QColor colour)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalog is released before the fake is installed; otherwise entries cached under the
        // earlier store would be served.
        Catalog::releaseAll();
        fake = std::make_shared<FakeStore>();
        previous = ResourceStore::install(fake);
    }
    void TearDown() override
    {
        Catalog::releaseAll();
        ResourceStore::install(previous);
    }
    std::shared_ptr<FakeStore> fake;
    std::shared_ptr<ResourceStore> previous;
};

} // namespace

TEST_F(CatalogTest, TableHoldsEveryResourceOnce)
{
    EXPECT_EQ(Catalog::pictures().size(), 87u);
    EXPECT_EQ(Catalog::sounds().size(), 29u);
    EXPECT_STREQ(Catalog::pictures().front().name, "PIC_AC");
    EXPECT_EQ(Catalog::pictures().front().id, 168);
    EXPECT_EQ(Catalog::sounds().front().id, 168);
}

TEST_F(CatalogTest, MissingPictureIsAskedAgainUntilFound)
{
    EXPECT_EQ(PIC_AS(), nullptr);
    EXPECT_EQ(PIC_AS(), nullptr);
    // Both misses reached the store, so a null result is not cached.
    EXPECT_EQ(fake->pictureAsks[169], 2);
    fake->images[169] = filled(Qt::red);
    Picture first = PIC_AS();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PIC_AS(), first);
    // Once the picture is found, the fourth call returns the same object without asking again, and
    // the count stays at 3.
    EXPECT_EQ(fake->pictureAsks[169], 3);
}

TEST_F(CatalogTest, DigitIsMaskedOnceFromItsMask)
{
    fake->images[235] = filled(Qt::blue);      // PIC_3
    QImage mask = filled(Qt::white);
    mask.setPixelColor(0, 0, Qt::black);
    fake->images[234] = mask;                  // PIC_3mask
    Picture digit = PIC_3();
    ASSERT_NE(digit, nullptr);
    // The black mask pixel at (0, 0) makes the digit fully transparent there. White mask pixels
    // leave it opaque.
    EXPECT_EQ(qAlpha(digit->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(digit->pixel(1, 1)), 255);
    PIC_3mask();
    // Building the digit already cached its mask, so asking for the mask afterwards causes no
    // second ask.
    EXPECT_EQ(fake->pictureAsks[234], 1);
}

TEST_F(CatalogTest, MissingMaskLeavesPictureUnmasked)
{
    fake->images[235] = filled(Qt::blue);
    Picture digit = PIC_3();
    ASSERT_NE(digit, nullptr);
    // With no mask the digit is returned unchanged and stays opaque at (0, 0).
    EXPECT_EQ(qAlpha(digit->pixel(0, 0)), 255);
    EXPECT_EQ(PIC_3mask(), nullptr);
}

TEST_F(CatalogTest, PictureAndSoundWithOneIdAreApart)
{
    fake->images[168] = filled(Qt::green);
    EXPECT_NE(PIC_AC(), nullptr);
    // Sound_Dealcard uses id 168, the same id as PIC_AC, so this checks that the two caches are
    // separate.
    Sound deal = Sound_Dealcard();
    ASSERT_NE(deal, nullptr);
    EXPECT_EQ(deal->source().toString(), "qrc:/sounds/168.wav");
    EXPECT_EQ(Sound_Dealcard(), deal);
}

TEST_F(CatalogTest, MissingDigitWithItsMaskPresentIsNilUntilItArrives)
{
    QImage mask = filled(Qt::white);
    mask.setPixelColor(0, 0, Qt::black);
    fake->images[234] = mask;                  // PIC_3mask
    EXPECT_EQ(PIC_3(), nullptr);
    EXPECT_NE(PIC_3mask(), nullptr);
    // Asking for the missing digit fetched the mask once, and that mask is then reused.
    EXPECT_EQ(fake->pictureAsks[234], 1);

    fake->images[235] = filled(Qt::blue);      // PIC_3
    Picture digit = PIC_3();
    ASSERT_NE(digit, nullptr);
    // When the digit arrives later it is masked from the cached mask, and the masked result is
    // then cached.
    EXPECT_EQ(qAlpha(digit->pixel(0, 0)), 0);
    EXPECT_EQ(PIC_3(), digit);
}
