#pragma once

#include <QWidget>

#include "platform/ResourceStore.h"

// Shows a number of one or two digits as digit pictures: the tens at x 0, the ones at
// x 36, and no leading zero.
class digitCanvas : public QWidget {
    Q_OBJECT
public:
    explicit digitCanvas(QWidget* parent = nullptr);

    void SetDisplay(int n);
    // PIC_0 to PIC_9 for 0 to 9, nil for anything else.
    static Picture getDigitPic(int d);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture tens;
    Picture ones;
};
