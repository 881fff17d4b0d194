#pragma once

#include "platform/StaticText.h"

// A label that shows a whole number, or nothing for a number below 0.
class DigitText : public StaticText {
    Q_OBJECT
public:
    explicit DigitText(QWidget* parent = nullptr);

    void SetDisplay(int n);
};
