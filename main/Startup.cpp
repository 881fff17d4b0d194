#include "main/Startup.h"

#include <QApplication>

#include <memory>

#include "app/Cribbage.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "app/m_main.h"
#include "extras/w_updates.h"
#include "table/SharedObjects.h"
#include "table/w_main.h"

void Cribbage::Event_Open()
{
    makeSharedObjects(std::make_shared<Random>(), std::make_shared<QueuedSound>());
    // The settings load logs its failures and keeps the sound settings in g::q, so both
    // exist before it runs.
    g::LoadPreferences();
    g::runningLeopard = checkVersion();
    QApplication::setQuitOnLastWindowClosed(true);
    if (!g::runningLeopard)
        offerOlderSystemBuild();
}

// The update window offers the build made for the older system. Whatever the player
// does there, the program then ends without opening the game.
void Cribbage::offerOlderSystemBuild()
{
    auto* offer = new w_updates;
    g::gw_updates = offer;
    offer->exec();
    gb_doNotOpen = true;
}

bool startProgram()
{
    App();
    m_main::instance();
    w_main* window = w_main::instance();
    App()->Event_Open();
    window->Event_Open();
    return !App()->gb_doNotOpen;
}
