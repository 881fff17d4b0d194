#pragma once

#include <QWidget>

#include "platform/ResourceStore.h"

// A window's content area with a backdrop picture, drawn from the top-left corner at
// its own size as the game's windows draw their backdrops. Controls placed on it by
// their pixel positions show the backdrop through their transparent parts.
class BackdropPane : public QWidget {
    Q_OBJECT
public:
    explicit BackdropPane(QWidget* parent = nullptr);

    void setBackdrop(Picture picture);
    Picture backdrop() const { return picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture;
};
