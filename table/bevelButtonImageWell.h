#pragma once

#include "platform/ImageWell.h"

// A selection indicator below one of the player's cards: an on/off mark with a picture
// for each state. A click on it is reported to the table, which makes the same choice as
// a click on the card above it.
class bevelButtonImageWell : public ImageWell {
    Q_OBJECT
public:
    explicit bevelButtonImageWell(int index, QWidget* parent = nullptr);

    // Writing value directly leaves the picture as it is; setValue keeps them in step.
    bool value = false;

    bool Event_MouseDown(int x, int y) override;
    virtual void setValue(bool on);

signals:
    // A click on the indicator of that index.
    void clicked(int index);
};
