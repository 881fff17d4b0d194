/*
 * Shows the last counted show in a dialog. Before a show is counted, keepShow stores deep copies
 * of the three hands, the starter and the fifteens target in globals; the dialog reads only those
 * copies. CreateControls builds a canvas that holds an offscreen pixmap, and DrawPreviousHand
 * paints the names, card rows, starter and target onto that pixmap once, at the first activation
 * or first show. After that, every paint of the canvas just copies the pixmap, and the Close
 * button is the dialog's only action.
 */
#include "table/w_previousHands.h"

#include <QEvent>
#include <QPainter>
#include <QPushButton>

#include "app/g.h"
#include "cards/Hand.h"
#include "platform/OnScreen.h"
#include "table/digitCanvas.h"
#include "platform/WindowTeardown.h"

namespace {

// "2 points for:" stands on the computer's name line; the name keeps clear of it.
constexpr int targetCaptionLeft = 200;
// The opponent's name may run to x = 192, which leaves 8 pixels before the caption at x = 200.
constexpr int nameRoomBesideTarget = targetCaptionLeft - 8;

// The copy is a new card built from the index alone, so later changes to the live card never reach
// it. A null card stays null.
CardPtr copyOf(const CardPtr& card)
{
    if (!card)
        return nullptr;
    auto copy = std::make_shared<CribbageCard>();
    copy->setCard(card->GetIndex());
    return copy;
}

// Always returns a hand: an empty one when the source is null. Source positions count from 1, and
// null cards are skipped. TrimCards runs only after the cards, the crib flag and the starter are
// all in place.
std::shared_ptr<Hand> copyOf(const std::shared_ptr<Hand>& hand, const CardPtr& starter)
{
    auto copy = std::make_shared<Hand>();
    copy->Resize(0);
    if (!hand)
        return copy;
    for (int i = 1; i <= hand->getSize(); ++i) {
        if (CardPtr card = hand->getCard(i))
            copy->appendCard(copyOf(card));
    }
    copy->isCrib = hand->isCrib;
    copy->cutCard = copyOf(starter);
    copy->TrimCards();
    return copy;
}

// Cards of a row fan out to the right, each over the one before.
void drawRow(QPainter& p, const std::shared_ptr<Hand>& hand, int y)
{
    if (!hand)
        return;
    // Positions 1 to 4 of cardsTrimmed are drawn, and element 0 never is. A trimmed list of size 3
    // draws only positions 1 and 2. The x values run 10, 35, 60, 85. A card without a picture
    // leaves its slot blank.
    for (int k = 1; k <= 4 && k < int(hand->cardsTrimmed.size()); ++k) {
        const CardPtr& card = hand->cardsTrimmed[std::size_t(k)];
        if (card && card->pic)
            p.drawImage(10 + 25 * (k - 1), y, *card->pic);
    }
}

// A side's name and ":" drawn from x = 10, up to right (the canvas keeps 10 pixels
// clear at its left and right edges): a name too long for the room keeps
// its beginning, cut short with "…", rather than running off the canvas mid-letter.
void drawName(QPainter& p, const QString& name, int y, int right)
{
    const QFontMetrics metrics = p.fontMetrics();
    const QString colon = QStringLiteral(":");
    // The room for the name is right minus the 10-pixel left margin minus the colon's width. The
    // colon is appended after eliding, so it always shows.
    p.drawText(10, y, metrics.elidedText(name, Qt::ElideRight, right - 10 - metrics.horizontalAdvance(colon)) + colon);
}

} // namespace

previousHandCanvas::previousHandCanvas(QWidget* parent) : QWidget(parent)
{
}

void previousHandCanvas::paintEvent(QPaintEvent*)
{
    // Every paint only copies the stored pixmap, which DrawPreviousHand filled. Nothing is drawn
    // here.
    QPainter(this).drawPixmap(0, 0, drawing);
}

w_previousHands::w_previousHands(QWidget* parent) : ModalDialog(parent)
{
    CreateControls();
    // The constructor places and shows the dialog itself, so creating it is enough to open it.
    OnScreen::place(this);
    show();
}

w_previousHands::~w_previousHands()
{
    // WindowTeardown::detachHandlers(this) is called from the destructor.
    WindowTeardown::detachHandlers(this);
}

void w_previousHands::CreateControls()
{
    setObjectName("w_previousHands");
    setWindowTitle("Previous Hand");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(346, 427);

    c_previous = new previousHandCanvas(this);
    c_previous->setObjectName("c_previous");
    c_previous->setGeometry(20, 20, 306, 366);
    c_previous->setFocusPolicy(Qt::NoFocus);
    // The surface starts at the canvas size, 306 by 366, and fully transparent, so undrawn areas
    // show the dialog behind.
    c_previous->surface() = QPixmap(c_previous->size());
    c_previous->surface().fill(Qt::transparent);

    c_digits = new digitCanvas(c_previous);
    c_digits->setObjectName("c_digits");
    // c_digits is a child of the canvas, so its window position (218, 52) is given less the
    // canvas's own offset of 20, which makes (198, 32).
    c_digits->setGeometry(218 - 20, 52 - 20, 72, 45);
    c_digits->setFocusPolicy(Qt::NoFocus);

    PushButton1 = new QPushButton("Close", this);
    PushButton1->setObjectName("PushButton1");
    PushButton1->setGeometry(133, 398, 80, 20);
    setDefaultButton(PushButton1);
    connect(PushButton1, &QPushButton::clicked, this, &w_previousHands::PushButton1_Action);
}

void w_previousHands::keepShow()
{
    // All three copies take their starter from the live crib's cutCard, or none if there is no
    // crib. Each copy gets its own copy of that card.
    const CardPtr starter = g::crib ? g::crib->cutCard : nullptr;
    g::previousOpponentHand = copyOf(g::opponentHand, starter);
    g::previousCrib = copyOf(g::crib, starter);
    g::previousPlayerHand = copyOf(g::playerHand, starter);
    g::previousSumDesired15 = g::sumDesired15;
}

bool w_previousHands::event(QEvent* e)
{
    // This runs on every activation, but Event_Activate draws only the first time.
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    return ModalDialog::event(e);
}

// Some platforms never activate a window that is shown without focus; showing it counts
// as its first activation there.
void w_previousHands::showEvent(QShowEvent* e)
{
    ModalDialog::showEvent(e);
    // This runs after the base showEvent, so platforms that never send an activation still get the
    // drawing. The opened flag keeps a later activation from drawing a second time.
    Event_Activate();
}

void w_previousHands::Event_Activate()
{
    // The guard makes the drawing happen once. The copies it reads are fixed until the next
    // keepShow.
    if (opened)
        return;
    DrawPreviousHand();
    opened = true;
}

void w_previousHands::DrawPreviousHand()
{
    QPainter p(&c_previous->surface());
    p.setFont(c_previous->font());
    p.setPen(c_previous->palette().color(QPalette::WindowText));
    // The opponent's name is limited to the room before the "2 points for:" caption on its line.
    // The player's name may use the whole width less the 10-pixel right margin.
    drawName(p, g::opponentProfile, 15, nameRoomBesideTarget);
    drawRow(p, g::previousOpponentHand, 20);
    p.drawText(10, 135, "Crib:");
    drawRow(p, g::previousCrib, 140);
    drawName(p, g::playerProfile, 255, c_previous->width() - 10);
    drawRow(p, g::previousPlayerHand, 260);
    // The starter is drawn beside the crib row at x = 200, and only when the kept crib has a
    // starter with a picture.
    if (g::previousCrib && g::previousCrib->cutCard && g::previousCrib->cutCard->pic)
        p.drawImage(200, 140, *g::previousCrib->cutCard->pic);
    p.drawText(targetCaptionLeft, 15, "2 points for:");
    // The painter is ended before update(), so the canvas repaints from a finished pixmap.
    p.end();
    c_previous->update();
    c_digits->SetDisplay(g::previousSumDesired15);
}

void w_previousHands::PushButton1_Action()
{
    close();
}
