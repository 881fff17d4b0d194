#pragma once

#include <QButtonGroup>
#include <QObject>

class QRadioButton;

// One group of radio buttons, kept apart from any other buttons on the same window, in
// which no button may be chosen yet. Action fires with the button's place in the group
// each time a button becomes the chosen one, by the player's click or by code, and not
// when the chosen button is clicked again.
class RadioGroup : public QObject {
    Q_OBJECT
public:
    explicit RadioGroup(QObject* parent = nullptr);

    // Adds the next button; its place is the number of buttons added before it.
    void add(QRadioButton* button);

    // The chosen button's place, -1 for none.
    int chosen() const;
    // -1 leaves no button chosen.
    void choose(int place);

signals:
    void Action(int place);

private:
    QButtonGroup group;
};
