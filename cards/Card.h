#pragma once

// A card is known by one number, its index: -1 no card, 0 the back, 1-13 spades ace to
// king, 14-26 hearts, 27-39 diamonds, 40-52 clubs. Indices past 52 (a second pack) read
// their value and suit modulo 52.
class Card {
public:
    virtual ~Card() = default;

    // Changes the index alone; a StandardCard keeps the picture it had.
    virtual void SetIndex(int newIndex);
    virtual int GetIndex() const;

protected:
    int index = 0;
};
