#include "table/w_main.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>

#include "app/Cribbage.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "extras/progressMonitor.h"
#include "extras/w_achievements.h"
#include "platform/BackdropPane.h"
#include "platform/OnScreen.h"
#include "prefs/w_newUser.h"
#include "table/cardImageWell.h"
#include "platform/WindowTeardown.h"

namespace {
QPointer<w_main>& current()
{
    static QPointer<w_main> window;
    return window;
}
} // namespace

w_main* w_main::instance()
{
    if (!current()) {
        auto* window = new w_main;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return current();
}

w_main::w_main(QWidget* parent) : QMainWindow(parent)
{
    if (!current())
        current() = this;
    pane = new BackdropPane(this);
    setCentralWidget(pane);
    Layout();
    CreateControls();
    AddMenuHandlers();
    // Every achievement that fires while the table is up is announced in its own window.
    Achievements::announcer = &w_achievements::announce;
    TableView::reach = []() -> TableView* { return current().data(); };
    TableView::reachWindow = []() -> QWidget* { return current().data(); };
}

w_main::~w_main()
{
    WindowTeardown::detachHandlers(this);
    // Achievements are announced on the table: with it gone, none is, as before the
    // first table was built.
    if (current() == this)
        Achievements::announcer = nullptr;
}

void w_main::release()
{
    delete current().data();
}

void w_main::Event_Open()
{
    if (App()->gb_doNotOpen) {
        close();
        return;
    }
    OnScreen::place(this);
    show();
    if (g::playerProfile.isEmpty()) {
        w_newUser dialog(this);
        dialog.exec();
        // An end asked while the name was asked leaves the first start unsaved.
        if (App()->gb_doNotOpen) {
            close();
            return;
        }
        g::playerProfiles.append(g::playerProfile);
    }
    EditMenu()->setVisible(false);
    setBackdrop(g::tableBackdrop);
    Reset();
    ciw_opponent(6)->setCard(0);
    if (g::showProgress)
        g::progressionControl->ToggleProgressWindow();
}

// A log window still open closes with the table, and the next start leaves it closed.
void w_main::Event_Close()
{
    if (g::progressionControl->isOpen)
        g::progressionControl->ToggleProgressWindow();
}

void w_main::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool handled = isReturn ? pressDefaultButton() : Event_KeyDown(event->text());
    if (!handled)
        QMainWindow::keyPressEvent(event);
}

void w_main::closeEvent(QCloseEvent* event)
{
    Event_Close();
    QMainWindow::closeEvent(event);
}
