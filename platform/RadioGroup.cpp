/*
 * Wraps a QButtonGroup whose ids are the buttons' places in the order they were added. Its toggle
 * signal is narrowed to Action, which fires for the button turned on.
 */
#include "platform/RadioGroup.h"

#include <QAbstractButton>
#include <QRadioButton>

RadioGroup::RadioGroup(QObject* parent)
    : QObject(parent)
{
    // idToggled fires for the button switched off as well, so filtering on `on` makes one change
    // of choice fire Action once.
    connect(&group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            emit Action(id);
    });
}

void RadioGroup::add(QRadioButton* button)
{
    group.addButton(button, static_cast<int>(group.buttons().size()));
}

int RadioGroup::chosen() const
{
    return group.checkedId();
}

void RadioGroup::choose(int place)
{
    if (place >= 0) {
        if (QAbstractButton* b = group.button(place))
            b->setChecked(true);
        return;
    }
    // An exclusive group refuses to lose its last chosen button.
    group.setExclusive(false);
    for (QAbstractButton* b : group.buttons())
        b->setChecked(false);
    group.setExclusive(true);
}
