/*
 * Tests CribbageCard: how an index gives face value, suit, counting value and text, and how
 * setCard picks a picture. Indices 1–13 are spades, 14–26 hearts, 27–39 diamonds and 40–52 clubs;
 * above 52 value and suit wrap, but pictures do not. CardPictureTest installs IdStore, so a
 * picture's width is its resource id, and clears the catalog cache around each test so pictures
 * come from that store.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Catalog.h"
#include "cards/CribbageCard.h"

namespace {

struct IndexCase {
    int index;
    int value;
    int suit;
    int cribbageValue;
    const char* text;
};

// Worked rows: index 38 gives value 38 % 13 = 12 and suit 3, printed "QD"; an ace prints as "1";
// 53 and 104 repeat 1 and 52; 0 gives all zeros and the text "0".
const IndexCase indexCases[] = {
    {0, 0, 0, 0, "0"},
    {1, 1, 1, 1, "1S"},
    {10, 10, 1, 10, "10S"},
    {11, 11, 1, 10, "JS"},
    {13, 13, 1, 10, "KS"},
    {14, 1, 2, 1, "1H"},
    {23, 10, 2, 10, "10H"},
    {26, 13, 2, 10, "KH"},
    {38, 12, 3, 10, "QD"},
    {40, 1, 4, 1, "1C"},
    {52, 13, 4, 10, "KC"},
    {53, 1, 1, 1, "1S"},
    {104, 13, 4, 10, "KC"},
    {-1, -1, 4, -1, "-1C"},
};

TEST(CardTest, ValueSuitCountingValueAndTextFollowTheIndex)
{
    for (const auto& expected : indexCases) {
        CribbageCard card;
        card.SetIndex(expected.index);
        SCOPED_TRACE(expected.index);
        EXPECT_EQ(card.GetIndex(), expected.index);
        EXPECT_EQ(card.getCardValue(), expected.value);
        EXPECT_EQ(card.getCardSuit(), expected.suit);
        EXPECT_EQ(card.getCribbageValue(), expected.cribbageValue);
        EXPECT_EQ(card.getCardStringRepresentation().toStdString(), expected.text);
    }
}

TEST(CardTest, NewCardIsTheUnplayedBackWithoutPicture)
{
    CribbageCard card;
    EXPECT_EQ(card.GetIndex(), 0);
    EXPECT_EQ(card.pic, nullptr);
    EXPECT_FALSE(card.getIsUsed());
    card.setIsUsed(true);
    EXPECT_TRUE(card.getIsUsed());
}

// A value read through the virtual slot reaches the counting value and the text.
TEST(CardTest, CountingValueAndTextFollowARedefinedValue)
{
    // Only the value is overridden; index 2 still gives suit S, while counting value and text come
    // out as a queen's.
    struct AlwaysQueen : CribbageCard {
        int getCardValue() const override { return 12; }
    } card;
    card.SetIndex(2);
    EXPECT_EQ(card.getCribbageValue(), 10);
    EXPECT_EQ(card.getCardStringRepresentation(), "QS");
}

// Each picture is a 1-pixel-high image as wide as its resource id, so a test can tell
// which resource a card picked.
class IdStore : public ResourceStore {
public:
    Picture picture(int id) override { return std::make_shared<QImage>(id, 1, QImage::Format_RGB32); }
};

class CardPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pictures cached by earlier tests would have other widths, so the cache is cleared before
        // installing the store and again before restoring the previous one.
        Catalog::releaseAll();
        previous = ResourceStore::install(std::make_shared<IdStore>());
    }
    void TearDown() override
    {
        Catalog::releaseAll();
        ResourceStore::install(previous);
    }
    static int pictureId(const std::string& name)
    {
        // Finds the id the catalog lists for a resource name; -1 when the name is absent.
        for (const auto& entry : Catalog::pictures())
            if (name == entry.name)
                return entry.id;
        return -1;
    }
    std::shared_ptr<ResourceStore> previous;
};

TEST_F(CardPictureTest, EveryFacePicksThePictureNamedForItsValueAndSuit)
{
    const std::string values = "A23456789TJQK";
    const std::string suits = "SHDC";
    for (int index = 1; index <= 52; ++index) {
        CribbageCard card;
        card.setCard(index);
        // Example: index 27 gives values[26 % 13 = 0] = 'A' and suits[26 / 13 = 2] = 'D', so
        // "PIC_AD".
        const std::string name = std::string("PIC_") + values[(index - 1) % 13] + suits[(index - 1) / 13];
        ASSERT_NE(card.pic, nullptr) << name;
        EXPECT_EQ(card.pic->width(), pictureId(name)) << name;
    }
}

TEST_F(CardPictureTest, BackNoCardAndIndicesOutsideThePack)
{
    CribbageCard card;
    card.setCard(0);
    ASSERT_NE(card.pic, nullptr);
    EXPECT_EQ(card.pic->width(), pictureId("PIC_BACK1"));

    // -1 clears the picture, 99 stores the index but keeps the previous picture, and 53 on a fresh
    // card gives none.
    card.setCard(-1);
    EXPECT_EQ(card.pic, nullptr);

    card.setCard(5);
    const Picture fiveOfSpades = card.pic;
    card.setCard(99);
    EXPECT_EQ(card.GetIndex(), 99);
    EXPECT_EQ(card.pic, fiveOfSpades);

    CribbageCard secondPack;
    secondPack.setCard(53);
    EXPECT_EQ(secondPack.pic, nullptr);
}

TEST_F(CardPictureTest, SetIndexLeavesThePicture)
{
    CribbageCard card;
    card.setCard(1);
    const Picture ace = card.pic;
    // SetIndex changes the value only; the picture changes only through setCard.
    card.SetIndex(13);
    EXPECT_EQ(card.pic, ace);
    EXPECT_EQ(card.getCardValue(), 13);
}

TEST_F(CardPictureTest, CardsShareTheCachedPicture)
{
    CribbageCard one, two;
    one.setCard(27);
    // The same index yields the very same cached picture object.
    two.setCard(27);
    EXPECT_EQ(one.pic, two.pic);
}

} // namespace
