#include "main/Startup.h"

#include <QAction>
#include <QApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/Catalog.h"
#include "app/Cribbage.h"
#include "app/Logger.h"
#include "app/Preferences.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "app/m_main.h"
#include "extras/w_updates.h"
#include "platform/Files.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/MsgBox.h"
#include "platform/NameProbe.h"
#include "platform/WindowLoss.h"
#include "table/SharedObjects.h"
#include "table/w_main.h"

namespace {

// A save that was killed (a crash, a power cut) leaves its temporary file beside the
// data file for good, beside the file a link names for a data file that is a link, and a
// name probe its folder in the preferences folder; nothing else writes the game's
// folder while this copy starts.
void removeLeftoversOfUnfinishedSaves()
{
    for (const QString& folder : Folders::dataFileFolders()) {
        for (const QString& path : Files::removeLeftoverTemporaries(folder))
            mainLog(QStringLiteral("Removed ") + path + QStringLiteral(", left by a save that did not finish."));
    }
    for (const QString& path : NameProbe::removeLeftovers(Folders::preferencesFolder()))
        mainLog(QStringLiteral("Removed ") + path + QStringLiteral(", left by a name check that did not finish."));
}

// The update window offers the build made for the older system. Whatever the player
// does there, the program then ends without opening the game.
void offerOlderSystemBuild(Cribbage& app)
{
    auto* offer = new w_updates;
    g::gw_updates = offer;
    offer->exec();
    app.gb_doNotOpen = true;
}

} // namespace

void Event_Open(Cribbage& app)
{
    makeSharedObjects(std::make_shared<Random>(), std::make_shared<QueuedSound>());
    removeLeftoversOfUnfinishedSaves();
    // The settings load logs its failures and keeps the sound settings in g::q, so both
    // exist before it runs.
    g::LoadPreferences();
    g::runningLeopard = app.checkVersion();
    QApplication::setQuitOnLastWindowClosed(true);
    if (!g::runningLeopard)
        offerOlderSystemBuild(app);
}

namespace {

// Held for the whole run, so that one copy of the game at a time reads and rewrites the
// files of a preferences folder: two copies would each write back what they read, and
// a game, a record or a check value of one would be lost to the other.
std::unique_ptr<FolderLock>& folderLock()
{
    static std::unique_ptr<FolderLock> lock;
    return lock;
}

// False when another running copy holds the preferences folder. The lock is the
// system's, on the folder itself: a full disk or a read-only folder still has it, and a
// copy that ended, however it ended, holds nothing. A folder that cannot be locked at all
// (one that cannot be opened, a file system that keeps no such locks) refuses nothing.
bool holdPreferencesFolder()
{
    if (folderLock())
        return true;
    auto lock = std::make_unique<FolderLock>(Folders::preferencesFolder());
    if (lock->state() == FolderLock::State::HeldElsewhere)
        return false;
    folderLock() = std::move(lock);
    return true;
}

// Below, with the requests to end that the system sends.
void takeEndRequest();

} // namespace

bool startProgram()
{
    if (!holdPreferencesFolder()) {
        MsgBox::notice(QStringLiteral("Zandrel is already running.  Only one copy at a time can keep your "
                                      "records in ")
                       + Folders::preferencesFolder() + QStringLiteral(", so this one closes."));
        return false;
    }
    App();
    m_main::instance();
    w_main* window = w_main::instance();
    // A table destroyed by another X client can never be seen again: the game ends as an
    // end request ends it, in a box of the start as well as at the table.
    WindowLoss::watch(window, takeEndRequest);
    Event_Open(*App());
    window->Event_Open();
    return !App()->gb_doNotOpen;
}

void endProgram()
{
    w_main::release();
    Catalog::releaseAll();
    g::releaseGlobals();
    releaseApp();
    m_main::release();
    folderLock().reset();
}

namespace {

// SIGTERM, SIGHUP and SIGINT (a session that ends, a terminal closed, Ctrl+C, `kill`) ask
// the program to end, and it ends as its Quit ends it, so that nothing is cut short by a
// signal. A handler may do little: it writes a byte to a pipe, which whichever event loop
// runs reads, a start-up box's as well as the main one.
int endRequests[2] = {-1, -1};
bool mainLoopRuns = false;

extern "C" void requestEnd(int)
{
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(endRequests[1], &byte, 1);
    errno = saved;
}

void takeEndRequests()
{
    if (endRequests[0] < 0 && ::pipe2(endRequests, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = requestEnd;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int ending : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction before {};
        // A program started to ignore one (nohup, a script's background job) goes on
        // ignoring it.
        if (::sigaction(ending, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            ::sigaction(ending, &action, nullptr);
    }
}

// The X11 library writes its requests with writev(), which raises SIGPIPE once the
// server has gone (stopped, a logout, a dropped ssh -X link) and kills the program by
// that signal before Qt reads the broken connection and ends it with status 1. With
// SIGPIPE ignored the write fails instead, and Qt ends the program as it ends it for
// every broken connection.
void survivePipesClosedUnderIt()
{
    ::signal(SIGPIPE, SIG_IGN);
}

// Once the main loop runs, an end request is the program's Quit. Before, it ends the
// start: every event loop ends, so the box that is up (the first-run name, a notice)
// closes unanswered and no later one waits, and the table does not open, so that nothing
// of a start half made (a nameless first profile) is saved.
void takeEndRequest()
{
    char bytes[16];
    while (::read(endRequests[0], bytes, sizeof bytes) > 0) { }
    if (mainLoopRuns) {
        m_main::instance()->item(QStringLiteral("FileQuit"))->trigger();
        return;
    }
    App()->gb_doNotOpen = true;
    QCoreApplication::exit(0);
}

int loop()
{
    mainLoopRuns = true;
    const int status = QApplication::exec();
    mainLoopRuns = false;
    return status;
}

// Qt's X11 plugin ends the process with exit(1) from inside an event loop when its
// connection to the X server breaks (a logout, the server stopped, the table killed), and
// Xlib does as much when it loses its display. exit() would then destroy the statics of
// the program and of Qt while the application, its windows and Qt's threads still live,
// in an order made for none of them. The first thing exit() does on its thread is destroy
// that thread's thread_local objects: this one, made as the run starts, ends the process
// there while the run lasts, with status 1 and the standard streams written out. Every
// file is saved whole at its moment, so nothing is lost by what that skips.
struct EndWithinTheRun {
    bool running = false;
    ~EndWithinTheRun()
    {
        if (running) {
            std::fflush(nullptr);
            ::_exit(1);
        }
    }
};

} // namespace

int runProgram()
{
    static thread_local EndWithinTheRun within;
    within.running = true;
    survivePipesClosedUnderIt();
    takeEndRequests();
    std::optional<QSocketNotifier> requests;
    if (endRequests[0] >= 0) {
        requests.emplace(endRequests[0], QSocketNotifier::Read);
        QObject::connect(&*requests, &QSocketNotifier::activated, takeEndRequest);
    }
    const int status = startProgram() ? loop() : 0;
    endProgram();
    within.running = false;
    return status;
}
