#include "app/Cribbage.h"

#include <QApplication>
#include <QStringList>

#include <limits>
#include <memory>

#include "app/Logger.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "app/m_main.h"
#include "cards/Deck.h"
#include "extras/progressMonitor.h"
#include "extras/w_updates.h"
#include "platform/SystemInfo.h"
#include "table/w_main.h"

namespace {
std::unique_ptr<Cribbage>& single()
{
    static std::unique_ptr<Cribbage> app;
    return app;
}

int leadingNumber(const QString& text)
{
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    if (digits == 0)
        return 0;
    bool fits = false;
    const int number = text.left(digits).toInt(&fits);
    return fits ? number : std::numeric_limits<int>::max();
}
} // namespace

Cribbage* App()
{
    if (!single())
        single() = std::make_unique<Cribbage>();
    return single().get();
}

void releaseApp()
{
    single().reset();
}

bool Cribbage::checkVersion(const QString& versionText)
{
    const QStringList fields = versionText.split(QLatin1Char('.'));
    const QString second = fields.size() >= 2 ? fields[1] : QString();
    return leadingNumber(second) > 4;
}

bool Cribbage::checkVersion() const
{
    return checkVersion(SystemInfo::osVersionText());
}

QString Cribbage::LongVersion() const
{
    return QStringLiteral(ZANDREL_VERSION);
}

void Cribbage::Event_Open()
{
    g::r = std::make_shared<Random>();
    g::mainDeck = std::make_shared<Deck>();
    g::mainLogger = std::make_shared<Logger>();
    g::mainDeck->Initialize(1);
    g::board = std::make_shared<Hand>();
    g::playerHand = std::make_shared<Hand>();
    g::opponentHand = std::make_shared<Hand>();
    g::crib = std::make_shared<Hand>();
    g::q = std::make_shared<QueuedSound>();
    g::progressionControl = std::make_shared<progressMonitor>();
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
