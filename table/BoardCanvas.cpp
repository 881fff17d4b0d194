#include "table/BoardCanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "app/Catalog.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "table/BoardHoles.h"

namespace {

// Each peg is ten rings sharing their top-left corner, from 1 x 1 in the darkest shade
// to 10 x 10 in the brightest, so it looks lit from the lower right.
QRgb playerRing(int i)
{
    return qRgb(25 * i - 1, 0, 0);
}

QRgb opponentRing(int i)
{
    return qRgb(0, 0, 25 * i - 1);
}

const QString playerTrack = QString::fromLatin1(BoardHoles::playerTrack);
const QString opponentTrack = QString::fromLatin1(BoardHoles::opponentTrack);

} // namespace

BoardCanvas::BoardCanvas(QWidget* parent)
    : QWidget(parent)
    , ii_surface(BoardHoles::boardWidth, BoardHoles::boardHeight, QImage::Format_ARGB32_Premultiplied)
{
    ii_surface.fill(Qt::transparent);
    setFocusPolicy(Qt::NoFocus);
}

void BoardCanvas::setBackdrop(Picture picture)
{
    backdrop = std::move(picture);
    RefreshRect(0, 0, ii_surface.width(), ii_surface.height());
}

int BoardCanvas::incrementPlayerScore(int points)
{
    return movePegs({ playerScore, lastPlayerScore, playerTrack, &BoardCanvas::erasePlayerPeg,
                        &BoardCanvas::DrawPlayerPeg, sound_peg },
        points);
}

int BoardCanvas::incrementOpponentScore(int points)
{
    return movePegs({ opponentScore, lastOpponentScore, opponentTrack, &BoardCanvas::eraseOpponentPeg,
                        &BoardCanvas::DrawOpponentPeg, sound_lowpeg },
        points);
}

// Leapfrog: the back peg is lifted, the front peg stays as the new back peg, and the new
// front peg is drawn once the sounds of every hole it passes are queued.
int BoardCanvas::movePegs(Side side, int points)
{
    if (points <= 0)
        return side.score;
    const QRect lifted = pegSquare(side.lastScore, side.track);
    (this->*side.erase)(side.lastScore);
    side.lastScore = side.score;
    // Where holes lie closer than a peg is wide, lifting a peg takes a bite out of its
    // neighbour; the pegs still standing there are drawn whole again.
    redrawPegsTouching(lifted);
    side.score = std::min(side.score + points, BoardHoles::lastScore);
    for (int hole = side.lastScore + 1; hole <= side.score; ++hole)
        if (g::q)
            g::q->Stack(side.sound(), 1);
    (this->*side.draw)(side.score);
    return side.score;
}

void BoardCanvas::DrawPlayerPeg(int score)
{
    drawPeg(score, playerTrack, playerRing);
}

void BoardCanvas::DrawOpponentPeg(int score)
{
    drawPeg(score, opponentTrack, opponentRing);
}

void BoardCanvas::erasePlayerPeg(int score)
{
    erasePeg(score, playerTrack);
}

void BoardCanvas::eraseOpponentPeg(int score)
{
    erasePeg(score, opponentTrack);
}

void BoardCanvas::reset()
{
    // The lower-left corner holds only the start holes, where the pegs are drawn again
    // below, so it is left as it is.
    RefreshRect(0, 0, 200, 470);
    RefreshRect(70, 0, 130, 580);
    lastOpponentScore = -1;
    lastPlayerScore = -1;
    playerScore = 0;
    opponentScore = 0;
    DrawPlayerPeg(-1);
    DrawPlayerPeg(0);
    DrawOpponentPeg(-1);
    DrawOpponentPeg(0);
}

void BoardCanvas::redrawPegs()
{
    DrawPlayerPeg(lastPlayerScore);
    DrawPlayerPeg(playerScore);
    DrawOpponentPeg(lastOpponentScore);
    DrawOpponentPeg(opponentScore);
}

void BoardCanvas::redrawPegsTouching(const QRect& area)
{
    const auto touched = [&](int score, const QString& track) {
        return pegSquare(score, track).intersects(area);
    };
    if (touched(lastPlayerScore, playerTrack))
        DrawPlayerPeg(lastPlayerScore);
    if (touched(playerScore, playerTrack))
        DrawPlayerPeg(playerScore);
    if (touched(lastOpponentScore, opponentTrack))
        DrawOpponentPeg(lastOpponentScore);
    if (touched(opponentScore, opponentTrack))
        DrawOpponentPeg(opponentScore);
}

bool BoardCanvas::Event_MouseDown(int, int)
{
    redrawPegs();
    return false;
}

void BoardCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}

void BoardCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, ii_surface);
}

std::array<int, 2> BoardCanvas::getCoords(int score, const QString& trackName)
{
    std::array<int, 2> point { 0, 0 };
    const auto* track = trackName == opponentTrack ? &BoardHoles::opponent
        : trackName == playerTrack                  ? &BoardHoles::player
                                                    : nullptr;
    if (track && score >= BoardHoles::firstScore && score <= BoardHoles::lastScore) {
        const BoardHoles::Hole& hole = (*track)[score - BoardHoles::firstScore];
        point = { hole.x, hole.y };
    }
    return point;
}

QRect BoardCanvas::pegSquare(int score, const QString& trackName)
{
    const auto [x, y] = getCoords(score, trackName);
    return { x - BoardHoles::pegOffset, y - BoardHoles::pegOffset, BoardHoles::pegSize, BoardHoles::pegSize };
}

void BoardCanvas::drawPeg(int score, const QString& trackName, QRgb (*ring)(int))
{
    const QRect square = pegSquare(score, trackName);
    const int left = square.left();
    const int top = square.top();
    QPainter painter(&ii_surface);
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= BoardHoles::pegSize; ++i) {
        painter.setPen(QColor(ring(i)));
        // An aliased outline of an i - 1 box covers i pixels.
        if (i == 1)
            painter.drawPoint(left, top);
        else
            painter.drawEllipse(QRect(left, top, i - 1, i - 1));
    }
    update(square);
}

void BoardCanvas::erasePeg(int score, const QString& trackName)
{
    const QRect square = pegSquare(score, trackName);
    RefreshRect(square.x(), square.y(), square.width(), square.height());
}

void BoardCanvas::RefreshRect(int x, int y, int width, int height)
{
    const QRect area(x, y, width, height);
    QPainter painter(&ii_surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, Qt::transparent);
    if (backdrop) {
        const QRect part = area & backdrop->rect();
        painter.drawImage(part.topLeft(), *backdrop, part);
    }
    update(area);
}
