#include "table/bevelButtonImageWell.h"

#include <vector>

#include "app/Catalog.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "table/w_main.h"

namespace {

void click()
{
    if (g::q)
        g::q->Play(sound_click(), 1);
}

} // namespace

bevelButtonImageWell::bevelButtonImageWell(int index, QWidget* parent)
    : ImageWell(index, parent)
{
    setImage(BB_false());
}

void bevelButtonImageWell::setValue(bool on)
{
    value = on;
    setImage(on ? bb_true() : BB_false());
}

bool bevelButtonImageWell::Event_MouseDown(int, int)
{
    setValue(!value);
    switch (g::state) {
    case g::stateSwapChoice:
        markSwapCard(index(), value);
        g::playerCardToSwap = index() + 1;
        break;
    case g::stateCribChoice:
        // A third mark is refused at once.
        if (countMarks() > 2)
            setValue(!value);
        cribChoiceMade();
        break;
    case g::statePegging:
        w_main::instance()->playerPlay(index() + 1);
        break;
    default:
        break;
    }
    return false;
}

int bevelButtonImageWell::countMarks()
{
    w_main* window = w_main::instance();
    std::vector<bool> marks;
    for (const bevelButtonImageWell* indicator : window->bb_player)
        marks.push_back(indicator->value);
    return window->countBooleans(marks);
}

void bevelButtonImageWell::markSwapCard(int index, bool mark)
{
    w_main* window = w_main::instance();
    for (bevelButtonImageWell* indicator : window->bb_player)
        indicator->setValue(false);
    window->bb_player(index)->setValue(mark);
    window->setPBCribEnabled(mark);
    click();
}

void bevelButtonImageWell::cribChoiceMade()
{
    click();
    w_main::instance()->setPBCribEnabled(countMarks() == 2);
}
