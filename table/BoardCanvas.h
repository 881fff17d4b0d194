#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <array>

#include "platform/ResourceStore.h"

// The cribbage board with two pegs per side. The front peg stands in the hole of a side's
// total, the back peg in the hole of the total before its last move.
//
// The board draws into an off-screen image, the board picture with the pegs on it, and
// paints that image: Qt draws only inside a paint event, and this way the pegs survive the
// window being covered and shown again.
class BoardCanvas : public QWidget {
    Q_OBJECT
public:
    explicit BoardCanvas(QWidget* parent = nullptr);

    int playerScore = 0;
    int opponentScore = 0;
    int lastPlayerScore = -1;
    int lastOpponentScore = -1;

    // The board picture. Setting it shows the bare picture; without one the board is clear.
    Picture Backdrop() const { return backdrop; }
    void setBackdrop(Picture picture);

    // What the board shows: the picture and the pegs drawn on it.
    const QImage& surface() const { return ii_surface; }

    // Move a side's pegs points holes on, hole by hole with one peg sound each, never past
    // 121; return the side's total. Zero or fewer points only read the total.
    virtual int incrementPlayerScore(int points);
    virtual int incrementOpponentScore(int points);
    virtual void DrawOpponentPeg(int score);
    virtual void DrawPlayerPeg(int score);
    virtual void erasePlayerPeg(int score);
    virtual void eraseOpponentPeg(int score);
    virtual void reset();
    virtual void redrawPegs();

    // A click anywhere on the board draws the pegs again; the board never follows the press.
    virtual bool Event_MouseDown(int X, int Y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The pegs of one side: its two fields, its peg drawing and erasing, its peg sound.
    struct Side {
        int& score;
        int& lastScore;
        const QString& track;
        void (BoardCanvas::*erase)(int);
        void (BoardCanvas::*draw)(int);
        Sound (*sound)();
    };
    int movePegs(Side side, int points);
    static std::array<int, 2> getCoords(int score, const QString& trackName);
    static QRect pegSquare(int score, const QString& trackName);
    // Draws again each standing peg whose square meets the area.
    void redrawPegsTouching(const QRect& area);
    void drawPeg(int score, const QString& trackName, QRgb (*ring)(int));
    void erasePeg(int score, const QString& trackName);
    // Repaints a rectangle of the board from its picture.
    void RefreshRect(int x, int y, int width, int height);

    Picture backdrop;
    QImage ii_surface;
};
