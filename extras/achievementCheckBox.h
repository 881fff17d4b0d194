#pragma once

#include <QCheckBox>

// A box of the achievements window: it shows whether an achievement is earned, and a
// click leaves it as it was while the box stays enabled.
class achievementCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};
