#include "extras/w_progress.h"

#include <QCloseEvent>
#include <QWindow>

#include "app/Preferences.h"
#include "app/TableView.h"
#include "app/g.h"
#include "extras/progressMonitor.h"
#include "extras/scrollingListBox.h"
#include "platform/Floating.h"
#include "platform/OnScreen.h"
#include "platform/UpDownArrows.h"
#include "platform/WindowBoxes.h"
#include "platform/WindowLoss.h"
#include "platform/WindowTeardown.h"

w_progress::w_progress()
{
    setWindowTitle(QStringLiteral("Game Progress"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Floating::make(this);
    WindowBoxes::hold(this);
    WindowLoss::closeWhenLost(this);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(designSize);
    CreateControls();
    settle.setSingleShot(true);
    settle.setInterval(settleMs);
    connect(&settle, &QTimer::timeout, this, &w_progress::storePlace);
    standAboveTheTable();
    Event_Open();
    // The game goes on while the window is open: the table keeps the keys.
    Floating::show(this);
    opened = true;
}

w_progress::~w_progress()
{
    WindowTeardown::detachHandlers(this);
}

void w_progress::CreateControls()
{
    lb_gameProgress = new scrollingListBox(this);
    lb_gameProgress->setObjectName(QStringLiteral("lb_gameProgress"));
    lb_gameProgress->setGeometry(10, 10, 270, 280);
    lb_gameProgress->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lb_gameProgress->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lb_gameProgress->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont text = lb_gameProgress->font();
    text.setPixelSize(g::setting(&g::Values::progressFontSize).zeroStandsFor);
    lb_gameProgress->setFont(text);

    upa_fontsize = new UpDownArrows(this);
    upa_fontsize->setObjectName(QStringLiteral("upa_fontsize"));
    upa_fontsize->setGeometry(283, 10, 13, 23);
    connect(upa_fontsize, &UpDownArrows::Up, this, &w_progress::upa_fontsize_Up);
    connect(upa_fontsize, &UpDownArrows::Down, this, &w_progress::upa_fontsize_Down);
}

// A window of the table: transient for it, so that the window system keeps it above the
// table and minimises it with the table. The log owns this window, so the table cannot be
// its parent, which would delete it.
void w_progress::standAboveTheTable()
{
    QWidget* table = TableView::tableWindow();
    if (!table)
        return;
    winId();
    table->winId();
    windowHandle()->setTransientParent(table->windowHandle());
}

// The settings cannot tell the default place from one the player chose, since every save
// writes it. That place stands beside the right edge of a table at the screen's top-left
// corner, so it is taken from the table's frame wherever the table stands.
QPoint w_progress::openingCorner() const
{
    const QPoint stored(g::progressLeft, g::progressTop);
    const QPoint byDefault(g::setting(&g::Values::progressLeft).zeroStandsFor,
                           g::setting(&g::Values::progressTop).zeroStandsFor);
    const QWidget* table = TableView::tableWindow();
    if (stored != byDefault || !table || !table->isVisible())
        return stored;
    return OnScreen::frameCorner(table) + stored;
}

// The stored size, unless it would fill the screen, as the window's frame maximised does:
// the window has no maximise box, so such a size is never its own (one stored before any
// check came from a maximise), and it opens at its design size instead. Asked again once
// the window manager tells the window's own frame (OnScreen::place), which may be larger
// than the frame expected before.
QSize w_progress::openingSize() const
{
    const QSize stored(g::progressWidth, g::progressHeight);
    const bool filling = OnScreen::fillsTheArea(this, OnScreen::placeFor(this, openingCorner(), stored));
    return filling ? designSize : stored;
}

// The place and size are held to the screen; the text size is applied as it is, even
// outside the range of the arrows.
void w_progress::Event_Open()
{
    OnScreen::place(this, [this] { return openingCorner(); }, [this] { return openingSize(); });
    QFont text = lb_gameProgress->font();
    text.setPixelSize(g::progressFontSize);
    lb_gameProgress->setFont(text);
    relayout();
}

void w_progress::relayout()
{
    lb_gameProgress->resize(width() - 30, height() - 20);
    upa_fontsize->move(lb_gameProgress->width() + 13, upa_fontsize->y());
}

void w_progress::upa_fontsize_Up()
{
    const int size = lb_gameProgress->font().pixelSize();
    storeTextSize(size < textSizes.highest ? size + 1 : size);
}

void w_progress::upa_fontsize_Down()
{
    const int size = lb_gameProgress->font().pixelSize();
    storeTextSize(size > textSizes.lowest ? size - 1 : size);
}

void w_progress::storeTextSize(int pixelSize)
{
    QFont text = lb_gameProgress->font();
    text.setPixelSize(pixelSize);
    lb_gameProgress->setFont(text);
    g::progressFontSize = pixelSize;
    g::SavePreferences();
}

// A move or resize that has not settled yet is stored as the window closes; none that
// the window system reports after that is (the window manager may still be moving the
// window's frame, a maximise taken back, say, and the place it passes through is not the
// player's).
void w_progress::Event_Close()
{
    if (settle.isActive()) {
        settle.stop();
        storePlace();
    }
    opened = false;
    g::progressionControl->isOpen = false;
}

void w_progress::Event_Resized()
{
    relayout();
    if (opened)
        settle.start();
}

void w_progress::Event_Moved()
{
    if (opened)
        settle.start();
}

// The settings are written only where they would not open the window as it stands: the
// size when the stored one would open it at another, then the place when the stored one
// would open it, at the size now stored, at another corner. So a window held to the screen
// or beside the table leaves the settings as they were written, and a resize alone, which
// moves where a held or default place puts the window, stores the place too. Nothing is
// stored while the window is maximised, or about to be (WindowBoxes): its own size and
// place come back with its return and are stored then.
void w_progress::storePlace()
{
    if (WindowBoxes::maximised(this))
        return;
    const bool resized = size() != OnScreen::placeFor(this, openingCorner(), openingSize()).size();
    if (resized) {
        g::progressWidth = width();
        g::progressHeight = height();
    }
    const QPoint corner = OnScreen::frameCorner(this);
    const bool moved = corner != OnScreen::placeFor(this, openingCorner(), openingSize()).topLeft();
    if (moved) {
        g::progressTop = corner.y();
        g::progressLeft = corner.x();
    }
    if (resized || moved)
        g::SavePreferences();
}

void w_progress::closeEvent(QCloseEvent* event)
{
    Event_Close();
    QWidget::closeEvent(event);
}

void w_progress::resizeEvent(QResizeEvent*)
{
    Event_Resized();
}

void w_progress::moveEvent(QMoveEvent*)
{
    Event_Moved();
}
