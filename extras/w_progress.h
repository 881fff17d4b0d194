#pragma once

#include <QTimer>
#include <QWidget>

#include "app/g.h"

class UpDownArrows;
class scrollingListBox;

// The floating "Game Progress" window of the play-by-play log. It opens with the size,
// place and text size kept in the settings, held to the screen, and keeps them there as
// the player changes them: once a move or resize has ended, not on every step of a drag.
class w_progress : public QWidget {
    Q_OBJECT
public:
    // Creating the window opens it.
    w_progress();
    ~w_progress() override;

    scrollingListBox* lb_gameProgress = nullptr;
    UpDownArrows* upa_fontsize = nullptr;

    void upa_fontsize_Up();
    void upa_fontsize_Down();

    // The text sizes the arrows step through, the settings' (app/g.h).
    static constexpr g::Offered textSizes = g::setting(&g::Values::progressFontSize).offered;
    // How long the window rests after a move or resize before its place is stored.
    static constexpr int settleMs = 300;
    // The window's own size before the settings give it theirs: theirs when none is stored.
    static constexpr QSize designSize{g::setting(&g::Values::progressWidth).zeroStandsFor,
                                      g::setting(&g::Values::progressHeight).zeroStandsFor};

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CreateControls();
    void standAboveTheTable();
    // The top-left corner of the frame that the stored place asks for.
    QPoint openingCorner() const;
    // The size of the content that the stored size asks for.
    QSize openingSize() const;
    void Event_Open();
    void Event_Close();
    void Event_Resized();
    void Event_Moved();
    void relayout();
    void storeTextSize(int pixelSize);
    void storePlace();

    // Until the stored geometry is applied and the window shown, and once it has closed,
    // its moves and resizes are not stored, so a half-applied geometry never overwrites
    // what is still to come, nor a place reported late what the close stored.
    bool opened = false;
    QTimer settle;
};
