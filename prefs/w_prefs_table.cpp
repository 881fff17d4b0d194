#include "prefs/w_prefs.h"

#include "app/TableView.h"
#include "app/WelcomeLine.h"
#include "app/g.h"
#include "platform/StaticText.h"

void w_prefs::showBackdrop(int index)
{
    TableView::table()->setBackdrop(index);
}

void w_prefs::showSuggestButton(bool visible)
{
    TableView::table()->setPBHelpVisible(visible);
}

// Before the first cut the table greets the player by name; it greets the profile that
// Save has just made current.
void w_prefs::renameWelcomeLine()
{
    StaticText* label = TableView::table()->messageLine();
    if (g::state == g::stateCut && isWelcomeLine(label->text()))
        label->setText(welcomeLine(g::playerProfile), g::playerProfile);
}

void w_prefs::redrawBoardPegs()
{
    TableView::table()->redrawPegs();
}
