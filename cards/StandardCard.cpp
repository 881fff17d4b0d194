/*
 * Maps a card index to face value, suit, short text and picture: indices 1 to 52 run through the
 * four suits in blocks of thirteen, ace to king, and index 0 is the back.
 */
#include "cards/StandardCard.h"

#include <array>
#include <cmath>

#include "app/Catalog.h"

namespace {

using PictureAccessor = Picture (*)();

// Faces in index order: ace to king of spades, hearts, diamonds, clubs.
constexpr std::array<PictureAccessor, 52> faces = {
    PIC_AS, PIC_2S, PIC_3S, PIC_4S, PIC_5S, PIC_6S, PIC_7S, PIC_8S, PIC_9S, PIC_TS, PIC_JS, PIC_QS, PIC_KS,
    PIC_AH, PIC_2H, PIC_3H, PIC_4H, PIC_5H, PIC_6H, PIC_7H, PIC_8H, PIC_9H, PIC_TH, PIC_JH, PIC_QH, PIC_KH,
    PIC_AD, PIC_2D, PIC_3D, PIC_4D, PIC_5D, PIC_6D, PIC_7D, PIC_8D, PIC_9D, PIC_TD, PIC_JD, PIC_QD, PIC_KD,
    PIC_AC, PIC_2C, PIC_3C, PIC_4C, PIC_5C, PIC_6C, PIC_7C, PIC_8C, PIC_9C, PIC_TC, PIC_JC, PIC_QC, PIC_KC,
};

} // namespace

// C++ remainders take the dividend's sign, which keeps -1 reading as value -1, suit 4.
int StandardCard::getCardValue() const
{
    if (index == 0)
        return 0;
    // Index 13 gives 13, the king of spades; 14 gives 1, the ace of hearts; 52 gives 0 and so 13.
    const int value = index % 52 % 13;
    return value == 0 ? 13 : value;
}

int StandardCard::getCardSuit() const
{
    if (index == 0)
        return 0;
    // Index 13 gives ceil(1.0) = 1; 14 gives ceil(1.08) = 2; 52 reads as 0 and so becomes clubs.
    const int suit = static_cast<int>(std::ceil((index % 52) / 13.0));
    return suit == 0 ? 4 : suit;
}

QString StandardCard::getCardStringRepresentation() const
{
    static const char* const royals[] = {"J", "Q", "K"};
    static const char* const suits[] = {"", "S", "H", "D", "C"};
    const int value = getCardValue();
    const int suit = getCardSuit();
    // Values 11 to 13 pick J, Q or K; the back's 0 prints as the number.
    QString text = value < 11 ? QString::number(value) : QString(royals[value - 11]);
    if (suit >= 1 && suit <= 4)
        text += suits[suit];
    return text;
}

void StandardCard::setCard(int newIndex)
{
    index = newIndex;
    if (newIndex == -1)
        pic = nullptr;
    else if (newIndex == 0)
        pic = PIC_BACK1();
    else if (newIndex >= 1 && newIndex <= 52)
        pic = faces[newIndex - 1]();
}
