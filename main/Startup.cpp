#include "main/Startup.h"

#include <QApplication>

#include <memory>

#include "app/Cribbage.h"
#include "app/Logger.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "app/m_main.h"
#include "extras/w_updates.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "table/SharedObjects.h"
#include "table/w_main.h"

namespace {

// A save that was killed (a crash, a power cut) leaves its temporary file beside the
// data file for good; nothing else writes the game's folder while this copy starts.
void removeLeftoversOfUnfinishedSaves()
{
    for (const QString& path : Files::removeLeftoverTemporaries(Folders::preferencesFolder(), Folders::isDataFileName))
        mainLog(QStringLiteral("Removed ") + path + QStringLiteral(", left by a save that did not finish."));
}

} // namespace

void Cribbage::Event_Open()
{
    makeSharedObjects(std::make_shared<Random>(), std::make_shared<QueuedSound>());
    removeLeftoversOfUnfinishedSaves();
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
