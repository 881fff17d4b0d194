#pragma once

#include <QWidget>

#include "platform/ResourceStore.h"

// A control that shows one picture, centred and unscaled, and hands mouse presses to
// Event_MouseDown. It may be an element of a control array: index() is its place there,
// -1 for a control that stands alone.
class ImageWell : public QWidget {
    Q_OBJECT
public:
    explicit ImageWell(int index = -1, QWidget* parent = nullptr);

    int index() const;
    Picture image() const { return picture; }
    void setImage(Picture image);

    // The press position in the control. False: the control does not follow the press
    // further (no drag).
    virtual bool Event_MouseDown(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    Picture picture;
};
