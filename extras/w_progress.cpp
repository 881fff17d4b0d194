#include "extras/w_progress.h"

#include <QCloseEvent>

#include "app/g.h"
#include "extras/progressMonitor.h"
#include "platform/UpDownArrows.h"
#include "table/scrollingListBox.h"
#include "platform/WindowTeardown.h"

w_progress::w_progress()
{
    setWindowTitle(QStringLiteral("Game Progress"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(300, 300);
    CreateControls();
    Event_Open();
    show();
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
    text.setPixelSize(14);
    lb_gameProgress->setFont(text);

    upa_fontsize = new UpDownArrows(this);
    upa_fontsize->setObjectName(QStringLiteral("upa_fontsize"));
    upa_fontsize->setGeometry(283, 10, 13, 23);
    connect(upa_fontsize, &UpDownArrows::Up, this, &w_progress::upa_fontsize_Up);
    connect(upa_fontsize, &UpDownArrows::Down, this, &w_progress::upa_fontsize_Down);
}

// The stored values are applied as they are, even off the screen or outside the range
// of the arrows.
void w_progress::Event_Open()
{
    resize(g::progressWidth, g::progressHeight);
    move(g::progressLeft, g::progressTop);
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
    storeTextSize(size < largestText ? size + 1 : size);
}

void w_progress::upa_fontsize_Down()
{
    const int size = lb_gameProgress->font().pixelSize();
    storeTextSize(size > smallestText ? size - 1 : size);
}

void w_progress::storeTextSize(int pixelSize)
{
    QFont text = lb_gameProgress->font();
    text.setPixelSize(pixelSize);
    lb_gameProgress->setFont(text);
    g::progressFontSize = pixelSize;
    g::SavePreferences();
}

void w_progress::Event_Close()
{
    g::progressionControl->isOpen = false;
}

void w_progress::Event_Resized()
{
    relayout();
    if (!opened)
        return;
    g::progressWidth = width();
    g::progressHeight = height();
    g::SavePreferences();
}

void w_progress::Event_Moved()
{
    if (!opened)
        return;
    g::progressTop = y();
    g::progressLeft = x();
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
