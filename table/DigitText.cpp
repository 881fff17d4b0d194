/*
 * Shows a whole number as label text, and empties the label for a negative one.
 */
#include "table/DigitText.h"

DigitText::DigitText(QWidget* parent) : StaticText(parent)
{
}

void DigitText::SetDisplay(int n)
{
    setText(n < 0 ? QString() : QString::number(n));
}
