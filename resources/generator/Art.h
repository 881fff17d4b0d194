#pragma once

// The art generator's drawing and synthesis functions. Every picture and sound of the
// game is made here; main.cpp writes them out under their catalog ids.

#include <QImage>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <vector>

namespace art {

// Suits in the order the face names use them: clubs, spades, hearts, diamonds.
enum Suit { Clubs, Spades, Hearts, Diamonds };

QImage cardFace(int rank, Suit suit);   // rank 1 (ace) to 13 (king)
QImage cardBack();
QImage crib();
QPainterPath suitPath(Suit suit, const QRectF& box);

QImage board();
QImage boardMask();
QImage digit(int n);
QImage digitMask(int n);
QImage indicator(bool on);
QImage sheep();

QImage feltCloth(QColor base);
QImage woodenCloth();
QImage watercolorCloth();
QImage starsCloth();
QImage parquetCloth();
QImage perspectiveCloth();

// A picture of the given size, filled with one colour (or clear), to paint on.
QImage blank(int width, int height, QColor fill);

// Loads the fonts the pictures are lettered in; false when they are missing.
bool loadFonts();
QFont font(const QString& family, int pixelSize, bool bold);

inline constexpr int sampleRate = 22050;
// A sound by its catalog name as 16-bit samples; empty for an unknown name.
std::vector<int16_t> sound(const QString& name);

} // namespace art
