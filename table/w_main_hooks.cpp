#include "table/w_main.h"

// The game flow's entry points. The buttons, the menus and the window's opening call
// them; the game itself fills them in.

void w_main::Reset()
{
}

void w_main::pbCutAction()
{
}

void w_main::pbContinueAction()
{
}

void w_main::pbCribAction()
{
}

bool w_main::Event_KeyDown(const QString&)
{
    return false;
}
