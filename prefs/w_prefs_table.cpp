#include "prefs/w_prefs.h"

#include "app/g.h"
#include "platform/StaticText.h"
#include "table/BoardCanvas.h"
#include "table/w_main.h"

void w_prefs::showBackdrop(int index)
{
    w_main::instance()->setBackdrop(index);
}

void w_prefs::showSuggestButton(bool visible)
{
    w_main::instance()->setPBHelpVisible(visible);
}

// Before the first cut the table greets the player by name; it greets the profile that
// Save has just made current.
void w_prefs::renameWelcomeLine()
{
    StaticText* label = w_main::instance()->st_crib;
    if (g::state == g::stateCut && label->text().left(7) == "Welcome")
        label->setText("Welcome " + g::playerProfile + "!  Cut for the crib on the new game.", g::playerProfile);
}

void w_prefs::redrawBoardPegs()
{
    w_main::instance()->cribbageBoard->redrawPegs();
}
