#pragma once

#include <QPixmap>
#include <QWidget>

#include <memory>

#include "platform/ModalDialog.h"

class Hand;
class QPushButton;
class digitCanvas;

// The canvas of the previous-hand window: shows the picture drawn on it once.
class previousHandCanvas : public QWidget {
    Q_OBJECT
public:
    explicit previousHandCanvas(QWidget* parent = nullptr);
    // The drawing surface, blank until the window draws on it.
    QPixmap& surface() { return drawing; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap drawing;
};

// The previous-hand window: the computer's hand, the crib with the starter and the
// player's hand of the last show, and the fifteens target then in force. It is drawn
// once, at its first activation, and changes nothing.
class w_previousHands : public ModalDialog {
    Q_OBJECT
public:
    explicit w_previousHands(QWidget* parent = nullptr);
    ~w_previousHands() override;

    // Keeps the show that is about to be counted for this window: copies of the three
    // hands (their cards, with the starter as each one's cutCard) and the target, so
    // that the next deal, the next crib or a game ending mid-show changes nothing shown.
    static void keepShow();

    bool opened = false;

    previousHandCanvas* c_previous = nullptr;
    digitCanvas* c_digits = nullptr;
    QPushButton* PushButton1 = nullptr;

    void Event_Activate();
    void DrawPreviousHand();
    void PushButton1_Action();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CreateControls();
};
