#include "prefs/w_prefs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/g.h"
#include "platform/EditField.h"
#include "platform/RadioGroup.h"

namespace {

// What each opponent says of itself, by strength.
constexpr const char* descriptions[] = {
    "Novice Nelly knows the basic rules of cribbage and knows a good hand when she sees "
    "it, but doesn't think through all of its plays thoroughly.",
    "The Professor puts a lot of thought into each move he makes.  He should make a very "
    "good opponent against the skilled cribbage player.",
    "God still gets dealt the same random hands as its human opponent.  However, It may "
    "possess a certain amount of clairvoyance that should make it an annoyingly difficult "
    "opponent.",
};

} // namespace

// Save needs every number; only emptiness is tested.
void w_prefs::numberField_TextChange()
{
    bool allFilled = true;
    for (EditField* f : {ef_15, ef_15lower, ef_15upper, ef_31, ef_31lower, ef_31upper}) {
        if (f->text().isEmpty()) {
            allFilled = false;
            break;
        }
    }
    pb_save->setEnabled(allFilled);
}

// Below the lowest target a card could fit no count.
void w_prefs::pegFloor(EditField* field)
{
    if (fieldNumber(field) < g::lowestPeggingTarget)
        field->setText(QString::number(g::lowestPeggingTarget));
}

double w_prefs::fieldNumber(const EditField* field)
{
    return field->text().trimmed().toDouble();
}

void w_prefs::cb_random15_Action()
{
    const bool on = cb_random15->isChecked();
    ef_15->setEnabled(!on);
    ef_15lower->setEnabled(on);
    ef_15upper->setEnabled(on);
}

void w_prefs::cb_random31_Action()
{
    const bool on = cb_random31->isChecked();
    ef_31->setEnabled(!on);
    ef_31lower->setEnabled(on);
    ef_31upper->setEnabled(on);
}

// The rules and the opponent as a run starts (the table of settings, app/g.h); the random
// ranges stay. Only what the window shows changes; Save stores it.
void w_prefs::pb_default_Action()
{
    const g::Values start = g::startValues<g::Values>();
    ef_15->setText(QString::number(start.sumDesired15));
    ef_31->setText(QString::number(start.sumDesired31));
    cb_random15->setChecked(start.random15);
    cb_random31->setChecked(start.random31);
    cb_swap->setChecked(start.cardSwap);
    opponent->choose(start.computerAbility);
    cb_flush->setChecked(start.pegFlushes);
}

void w_prefs::opponent_Action(int strength)
{
    st_description->setText(descriptions[strength]);
}

// The deal already under way keeps its order; the message says when sorting starts.
void w_prefs::cb_order_Action()
{
    const bool on = cb_order->isChecked();
    const bool beforePegging = g::state == g::stateCribChoice || g::state == g::stateStarter;
    if ((on && !g::sequence && beforePegging) || g::state == g::statePegging || g::state == g::stateClearCount)
        st_message->show();
    if (!on)
        st_message->hide();
}
