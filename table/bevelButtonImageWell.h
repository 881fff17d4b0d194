#pragma once

#include "platform/ImageWell.h"

// A selection indicator below one of the player's cards: an on/off mark with a picture
// for each state. A click on it makes the same choice as a click on the card above it.
class bevelButtonImageWell : public ImageWell {
    Q_OBJECT
public:
    explicit bevelButtonImageWell(int index, QWidget* parent = nullptr);

    // Writing value directly leaves the picture as it is; setValue keeps them in step.
    bool value = false;
    // Set by the main window around the crib choice; the indicator itself never reads it.
    int buttonType = 0;

    bool Event_MouseDown(int x, int y) override;
    virtual void setValue(bool on);

    // The choices shared by the indicators and the player's card wells, on the main
    // window's six indicators.
    // How many of the six are on.
    static int countMarks();
    // Swap choice: only the indicator with that index may be on; Swap is enabled with it.
    static void markSwapCard(int index, bool mark);
    // Crib choice, after a mark changed: a click, and Crib enabled at exactly two marks.
    static void cribChoiceMade();
};
