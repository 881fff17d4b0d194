// The player's choices, each made in one place whichever way the player makes it: a
// number key, a click on one of the player's cards or a click on the indicator under it.
// The card wells and the indicators report their clicks here.

#include "table/w_main.h"

#include "app/Catalog.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"

namespace {

void playClick()
{
    if (g::q)
        g::q->Play(sound_click(), 1);
}

} // namespace

int w_main::countMarks() const
{
    std::vector<bool> marks;
    for (const bevelButtonImageWell* indicator : bb_player)
        marks.push_back(indicator->value);
    return countBooleans(marks);
}

void w_main::markForCrib(int position)
{
    playClick();
    bevelButtonImageWell* indicator = bb_player(position - 1);
    // A marked card is unmarked; a third card is refused.
    indicator->setValue(!indicator->value && countMarks() < 2);
    setPBCribEnabled(countMarks() == 2);
}

void w_main::chooseSwapCard(int position)
{
    g::playerCardToSwap = position;
    markSwapCard(bb_player(position - 1)->value ? 0 : position);
}

void w_main::markSwapCard(int position)
{
    for (bevelButtonImageWell* indicator : bb_player)
        indicator->setValue(false);
    if (position != 0)
        bb_player(position - 1)->setValue(true);
    setPBCribEnabled(position != 0);
    playClick();
}

void w_main::cardWellClicked(cardImageWell& well)
{
    const int position = well.index() + 1;
    switch (g::state) {
    case g::stateSwapChoice:
        if (well.playerCard)
            chooseSwapCard(position);
        break;
    case g::stateCribChoice:
        putTypedCard(well);
        if (well.playerCard)
            markForCrib(position);
        break;
    case g::statePegging:
        if (well.playerCard && well.index() >= 0)
            playerPlay(position);
        break;
    default:
        break;
    }
}

void w_main::indicatorClicked(int index)
{
    const int position = index + 1;
    switch (g::state) {
    case g::stateSwapChoice:
        chooseSwapCard(position);
        break;
    case g::stateCribChoice:
        markForCrib(position);
        break;
    default: {
        // Outside the two choices an indicator is a plain on/off mark; in the pegging the
        // card above it is played as well.
        bevelButtonImageWell* indicator = bb_player(index);
        indicator->setValue(!indicator->value);
        if (g::state == g::statePegging)
            playerPlay(position);
        break;
    }
    }
}

// Cheat mode: "#" and a card code typed before the click put that card in place of the
// one clicked; two characters that name no card put a blank there (index 0, the back),
// which the show leaves out. The typed text stays, so more clicks put the same card in
// more places.
void w_main::putTypedCard(cardImageWell& well)
{
    if (!g::cheat || codeReceiver.size() != 3 || !codeReceiver.startsWith(QLatin1Char('#')))
        return;
    well.putInGame(getKeyCodeCardIndex(codeReceiver.mid(1, 2)));
}
