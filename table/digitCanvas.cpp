/*
 * Splits a number into tens and ones digit pictures and stores them, then has the next paint draw
 * them.
 */
#include "table/digitCanvas.h"

#include <QPainter>

#include <array>

#include "app/Catalog.h"

digitCanvas::digitCanvas(QWidget* parent) : QWidget(parent)
{
}

Picture digitCanvas::getDigitPic(int d)
{
    static constexpr std::array<Picture (*)(), 10> digits = {
        PIC_0, PIC_1, PIC_2, PIC_3, PIC_4, PIC_5, PIC_6, PIC_7, PIC_8, PIC_9};
    return d >= 0 && d < 10 ? digits[std::size_t(d)]() : nullptr;
}

void digitCanvas::SetDisplay(int n)
{
    // For 47, ones is 7 and tens is 4; for -15, ones is -5 and tens is -1, so neither picture is
    // found and nothing shows.
    const int onesDigit = n - 10 * (n / 10);
    const int tensDigit = (n - onesDigit) / 10;
    ones = getDigitPic(onesDigit);
    // A number of 100 or more has no tens picture and draws none.
    tens = tensDigit > 0 ? getDigitPic(tensDigit) : nullptr;
    update();
}

void digitCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (tens)
        p.drawImage(0, 0, *tens);
    if (ones)
        p.drawImage(36, 0, *ones);
}
