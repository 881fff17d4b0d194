#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <set>
#include <vector>

#include <memory>

#include "table/BoardCanvas.h"
#include "table/BoardHoles.h"

// How pegs look on a board's pixels, for every test that looks at a board.
struct PegLook {
    static QRect pegSquare(BoardHoles::Hole hole)
    {
        return QRect(hole.x - BoardHoles::pegOffset, hole.y - BoardHoles::pegOffset,
            BoardHoles::pegSize, BoardHoles::pegSize);
    }
    static BoardHoles::Hole playerHole(int score) { return BoardHoles::player[score + 1]; }
    static BoardHoles::Hole opponentHole(int score) { return BoardHoles::opponent[score + 1]; }

    // A peg's outer ring touches the middle of each side of its square in the brightest shade.
    static bool pegIn(const QImage& image, BoardHoles::Hole hole, QRgb brightest)
    {
        const QRect s = pegSquare(hole);
        for (QPoint p : { QPoint(s.left() + 4, s.top()), QPoint(s.left(), s.top() + 4),
                 QPoint(s.right(), s.top() + 4), QPoint(s.left() + 4, s.bottom()) })
            if (image.pixel(p) != brightest)
                return false;
        return true;
    }

    static constexpr QRgb red = qRgb(249, 0, 0);
    static constexpr QRgb blue = qRgb(0, 0, 249);
};

// A board over a patterned picture, so a repaint from the wrong place shows, and whose
// colours (blue 100 throughout) never match a peg's.
class BoardFixture : public ::testing::Test, protected PegLook {
protected:
    BoardFixture()
    {
        auto picture = std::make_shared<QImage>(BoardHoles::boardWidth, BoardHoles::boardHeight,
            QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                picture->setPixel(x, y, qRgb(x, y % 256, 100));
        boardPicture = picture;
        board.resize(BoardHoles::boardWidth, BoardHoles::boardHeight);
        board.setBackdrop(boardPicture);
    }

    bool redPegAt(int score) const { return pegIn(board.surface(), playerHole(score), red); }
    bool bluePegAt(int score) const { return pegIn(board.surface(), opponentHole(score), blue); }

    // The board shows its bare picture in the square (no peg there).
    bool bare(QRect square) const
    {
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                if (board.surface().pixel(x, y) != boardPicture->pixel(x, y))
                    return false;
        return true;
    }
    bool playerHoleBare(int score) const { return bare(pegSquare(playerHole(score))); }
    bool opponentHoleBare(int score) const { return bare(pegSquare(opponentHole(score))); }

    // Pixels that differ from the bare picture, outside the given peg squares.
    int changedOutside(const std::vector<QRect>& pegs) const
    {
        int changed = 0;
        for (int y = 0; y < BoardHoles::boardHeight; ++y)
            for (int x = 0; x < BoardHoles::boardWidth; ++x) {
                const bool inPeg = std::any_of(
                    pegs.begin(), pegs.end(), [&](const QRect& r) { return r.contains(x, y); });
                if (!inPeg && board.surface().pixel(x, y) != boardPicture->pixel(x, y))
                    ++changed;
            }
        return changed;
    }

    std::shared_ptr<QImage> boardPicture;
    BoardCanvas board;
};
