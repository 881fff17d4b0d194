/*
 * Builds the table window on the backdrop pane at fixed pixel positions: three rows of card wells,
 * the crib images, the buttons, the texts and digit displays, the board, and six indicators, each
 * with a number inside it. CreateControls runs the two creation halves, marks which wells hold the
 * player's cards, and connects every well and indicator click to the choice handlers. It then
 * letters all texts for the current cloth. Each push button has a bevel twin wired to the same
 * action. Layout sets the menus, title and window flags, and keeps the window at a fixed size
 * unless cheat mode allows resizing.
 */
#include "table/w_main.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <functional>

#include "app/Catalog.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "app/m_main.h"
#include "platform/BackdropPane.h"
#include "platform/ImageWell.h"
#include "platform/StaticText.h"
#include "platform/WindowBoxes.h"
#include "table/BoardCanvas.h"
#include "table/DigitText.h"
#include "table/bevelButtonImageWell.h"
#include "table/cardImageWell.h"

namespace {

// The size of the table alone; the fixed window adds the menu bar's height.
constexpr int contentWidth = 853;
constexpr int contentHeight = 635;
// Card wells and indicators stand in columns 75 pixels apart.
constexpr int firstColumn = 61;
constexpr int columnStep = 75;

// An image well whose mouse press goes to a handler of the window.
class WindowImageWell : public ImageWell {
public:
    // With no handler, a mouse press does nothing and returns false.
    explicit WindowImageWell(QWidget* parent, std::function<bool(int, int)> handler = {})
        : ImageWell(-1, parent), onMouseDown(std::move(handler))
    {
    }
    bool Event_MouseDown(int x, int y) override { return onMouseDown ? onMouseDown(x, y) : false; }

private:
    std::function<bool(int, int)> onMouseDown;
};

// Passed to label, where the alignment is always combined with top alignment.
struct Font {
    int pixelSize; // 0: the system's default size
    bool bold;
    Qt::Alignment alignment;
};

// Controls take no focus, so typed keys stay with the window, which Layout gives strong focus.
template <class T>
T* place(T* control, const char* name, QRect geometry, bool visible)
{
    if (name)
        control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    control->setVisible(visible);
    control->setFocusPolicy(Qt::NoFocus);
    return control;
}

// Keeps the control's own font size when pixelSize is 0, applies boldness and alignment, sets the
// text, then places the control.
template <class T>
T* label(T* control, const char* name, QRect geometry, const QString& text, Font font, bool visible)
{
    QFont f = control->font();
    if (font.pixelSize > 0)
        f.setPixelSize(font.pixelSize);
    f.setBold(font.bold);
    control->setFont(f);
    control->setAlignment(font.alignment | Qt::AlignTop);
    control->setText(text);
    return place(control, name, geometry, visible);
}

// For example, index 2 gives x = 61 + 2 × 75 = 211.
QRect column(int index, int top, int width, int height)
{
    return {firstColumn + columnStep * index, top, width, height};
}

// Every number a digit display shows: targets are typed with two digits, and no count or
// score of a hand reaches 100.
QStringList displayedNumbers()
{
    // The numbers 0 through 99, as text.
    QStringList numbers;
    for (int n = 0; n < 100; ++n)
        numbers << QString::number(n);
    return numbers;
}

// A target's caption and the number after it read as one line, and the two target lines
// stand one above the other: all four take the largest size at which every text of both
// lines fits, and each line is lettered in one colour.
void fitTargetLines(StaticText* fifteens, DigitText* fifteensTarget, StaticText* pegging, DigitText* peggingTarget)
{
    StaticText::fitBeforeLettering({fifteens, fifteensTarget, pegging, peggingTarget}, [=] {
        // The smallest of the four fitting sizes is applied to all four. Each target is measured
        // against every number from 0 to 99, not only the one it shows now, so a later target can
        // never overflow.
        const int size = std::min({fifteens->fittingPixelSize({fifteens->text()}),
                                   pegging->fittingPixelSize({pegging->text()}),
                                   fifteensTarget->fittingPixelSize(displayedNumbers()),
                                   peggingTarget->fittingPixelSize(displayedNumbers())});
        for (StaticText* label : {fifteens, static_cast<StaticText*>(fifteensTarget), pegging,
                                  static_cast<StaticText*>(peggingTarget)})
            label->setPixelSize(size);
    });
    StaticText::letterAsOneLine({fifteens, fifteensTarget});
    StaticText::letterAsOneLine({pegging, peggingTarget});
}

} // namespace

// Shows the first cloth and sets the menus, title and flags. The flags offer minimise and close,
// but not maximise.
void w_main::Layout()
{
    setBackdrop(0);
    menuBar()->addMenu(m_main::instance()->FileMenu());
    menuBar()->addMenu(m_main::instance()->EditMenu());
    setWindowTitle(QStringLiteral("Zandrel!"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFocusPolicy(Qt::StrongFocus);
    // Resizable in cheat mode, never maximised.
    WindowBoxes::hold(this);
    setWindowResizable(false);
}

void w_main::setWindowResizable(bool resizable)
{
    // For example, a menu bar hint of 22 fixes the window at 853 × 657.
    const QSize table(contentWidth, contentHeight + menuBar()->sizeHint().height());
    if (resizable) {
        // Resizable means any size from 64 × 64 up to 32000 × 32000.
        setMinimumSize(64, 64);
        setMaximumSize(32000, 32000);
    } else {
        setFixedSize(table);
    }
}

// The first three indicators come from _CreateControls0 and the last three from _CreateControls1.
// Opponent wells are marked as not the player's, so cardWellClicked ignores them.
void w_main::CreateControls()
{
    _CreateControls0();
    _CreateControls1();
    for (cardImageWell* well : ciw_opponent)
        ciw_opponent_Open(well->index());
    for (cardImageWell* well : ciw_player)
        ciw_player_Open(well->index());
    // The wells and indicators only report a click; the table makes the choice.
    for (const ControlArray<cardImageWell>* row : {&ciw_opponent, &ciw_player, &ciw_public}) {
        for (cardImageWell* well : *row)
            connect(well, &cardImageWell::clicked, this, [this, well] { cardWellClicked(*well); });
    }
    for (bevelButtonImageWell* indicator : bb_player)
        connect(indicator, &bevelButtonImageWell::clicked, this, &w_main::indicatorClicked);
    // Lettering waits until every text exists.
    letterTextsForCloth();
}

void w_main::_CreateControls0()
{
    // Each row is built in its own columns: opponent wells at y 119, player wells at 471 and
    // public wells at 293.
    for (int i = 0; i < 6; ++i)
        place(ciw_opponent.add(new cardImageWell(i, pane)), nullptr, column(i, 119, 72, 96), false);
    for (int i = 0; i < 6; ++i)
        place(ciw_player.add(new cardImageWell(i, pane)), nullptr, column(i, 471, 72, 96), false);
    for (int i = 0; i < 4; ++i)
        place(ciw_public.add(new cardImageWell(i, pane)), nullptr, column(i, 293, 72, 96), false);

    // Crib stays disabled until the marks allow it (setPBCribEnabled).
    pb_crib = place(new QPushButton(QStringLiteral("Crib"), pane), "pb_crib", {264, 604, 80, 20}, false);
    pb_crib->setEnabled(false);
    pb_crib->setDefault(true);
    // Both crib images stand at x 375, one on each player's row.
    iw_playerCrib = place(new WindowImageWell(pane), "iw_playerCrib", {375, 471, 96, 110}, false);
    iw_playerCrib->setImage(PIC_4cards());
    iw_opponentCrib = place(new WindowImageWell(pane), "iw_opponentCrib", {375, 119, 96, 110}, false);
    iw_opponentCrib->setImage(PIC_4cards());
    // Public wells 4–7 complete the row of eight that pbCutAction empties.
    for (int i = 4; i < 8; ++i)
        place(ciw_public.add(new cardImageWell(i, pane)), nullptr, column(i, 293, 72, 96), false);
    // The seventh opponent well stands apart, beside the player's row, and shows the starter.
    place(ciw_opponent.add(new cardImageWell(6, pane)), nullptr, {578, 471, 72, 96}, false);

    // Cut For Deal is the only button visible at start.
    pb_cut = place(new QPushButton(QStringLiteral("Cut For Deal"), pane), "pb_cut", {255, 443, 98, 20}, true);
    st_crib = label(new StaticText(pane), "st_crib", {64, 392, 481, 51}, QString(),
                    {20, true, Qt::AlignHCenter}, false);
    st_crib->setWordWrap(true);
    cribbageBoard = place(new BoardCanvas(pane), "cribbageBoard", {666, 35, 200, 580}, true);
    cribbageBoard->setBackdrop(PIC_CribbageBoard());
    cribbageBoard->lastPlayerScore = -1;
    cribbageBoard->lastOpponentScore = -1;
    // The pegs stand in their start holes from the first paint, before any cut resets the board.
    cribbageBoard->redrawPegs();
    // Suggest Play stands beside the Crib and Continue place, hidden at first.
    pb_help = place(new QPushButton(QStringLiteral("Suggest Play"), pane), "pb_help", {358, 604, 104, 20}, false);

    const Font heading{24, true, Qt::AlignRight};
    st_15 = label(new StaticText(pane), "st_15", {9, 14, 149, 29}, QStringLiteral("2 Points for"), heading, false);
    st_31 = label(new StaticText(pane), "st_31", {9, 70, 149, 29}, QStringLiteral("Pegging to"), heading, false);
    st_cheater = label(new StaticText(pane), "st_cheater", {530, 12, 55, 20}, QStringLiteral("Cheater!"),
                       {0, false, Qt::AlignRight}, false);
    st_cheater->fitFontTo({st_cheater->text()});
    // A click on the sheep only plays its sound.
    iw_sheep = place(new WindowImageWell(pane, [this](int x, int y) { return iw_sheep_MouseDown(x, y); }),
                     "iw_sheep", {358, 4, 168, 103}, false);
    iw_sheep->setImage(PIC_sheep());

    const Font target{24, true, Qt::AlignLeft};
    const Font score{30, true, Qt::AlignRight};
    // The targets are left-aligned so each number follows its caption.
    st_15sumDesired = label(new DigitText(pane), "st_15sumDesired", {166, 14, 54, 29}, QString(), target, true);
    st_31sumDesired = label(new DigitText(pane), "st_31sumDesired", {166, 70, 54, 29}, QString(), target, true);
    st_opponentScore = label(new DigitText(pane), "st_opponentScore", {12, 156, 37, 29}, QString(), score, true);
    st_digits = label(new DigitText(pane), "st_digits", {12, 327, 37, 29}, QString(), score, true);
    st_playerScore = label(new DigitText(pane), "st_playerScore", {12, 505, 37, 29}, QString(), score, true);
    fitTargetLines(st_15, st_15sumDesired, st_31, st_31sumDesired);
    // Score displays are fitted to the widest number from 0 to 99.
    for (DigitText* digits : {st_opponentScore, st_digits, st_playerScore})
        digits->fitFontTo(displayedNumbers());

    // Read-only: keyDownCode writes the typed code here.
    ef_keyCode = place(new QLineEdit(pane), "ef_keyCode", {764, 4, 80, 22}, false);
    ef_keyCode->setReadOnly(true);

    // Continue shares Crib's rectangle; both are default buttons, and pressDefaultButton clicks
    // the first that is also visible and enabled.
    pb_continue = place(new QPushButton(QStringLiteral("Continue"), pane), "pb_continue", {264, 604, 80, 20}, false);
    pb_continue->setDefault(true);

    // The bevel twins start hidden; setPBHelpVisible shows one or the other according to the
    // system.
    auto bevel = [this](const char* name, const QString& text, QRect geometry) {
        auto* button = new QToolButton(pane);
        button->setText(text);
        return place(button, name, geometry, false);
    };
    bb_cut = bevel("bb_cut", QStringLiteral("Cut For Deal"), {261, 443, 87, 22});
    bb_crib = bevel("bb_crib", QStringLiteral("Crib"), {271, 604, 67, 22});
    bb_continue = bevel("bb_continue", QStringLiteral("Continue"), {271, 603, 67, 22});
    bb_help = bevel("bb_help", QStringLiteral("Suggest Play"), {367, 603, 87, 22});

    // Each push button and its bevel twin reach the same action.
    connect(pb_crib, &QPushButton::clicked, this, &w_main::pb_crib_Action);
    connect(pb_cut, &QPushButton::clicked, this, &w_main::pb_cut_Action);
    connect(pb_help, &QPushButton::clicked, this, &w_main::pb_help_Action);
    connect(pb_continue, &QPushButton::clicked, this, &w_main::pb_continue_Action);
    connect(bb_cut, &QToolButton::clicked, this, &w_main::bb_cut_Action);
    connect(bb_crib, &QToolButton::clicked, this, &w_main::bb_crib_Action);
    connect(bb_continue, &QToolButton::clicked, this, &w_main::bb_continue_Action);
    connect(bb_help, &QToolButton::clicked, this, &w_main::bb_help_Action);

    for (int i = 0; i < 3; ++i)
        addIndicator(i);
}

void w_main::_CreateControls1()
{
    for (int i = 3; i < 6; ++i)
        addIndicator(i);
}

// Each indicator is followed at once by the number that sits inside it.
void w_main::addIndicator(int index)
{
    // The event filter re-letters the indicator's number whenever the indicator is shown or
    // hidden.
    place(bb_player.add(new bevelButtonImageWell(index, pane)), nullptr, column(index, 572, 72, 22), true)
        ->installEventFilter(this);
    // The second number alone is two pixels lower and shorter.
    const QRect geometry = index == 1 ? QRect(93 + 75 * index, 575, 14, 16) : QRect(93 + 75 * index, 573, 14, 20);
    const QByteArray name = "StaticText" + QByteArray::number(index + 1);
    StaticText* number = label(new StaticText(pane), name.constData(), geometry, QString::number(index + 1),
                               {0, true, Qt::AlignLeft}, true);
    number->fitFontTo({number->text()});
    // The number is where a player aims: a click on it belongs to the indicator beneath.
    number->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stored by index, so letterIndicatorNumber can find the number for each indicator.
    indicatorNumbers[std::size_t(index)] = number;
}

void w_main::ciw_opponent_Open(int index)
{
    ciw_opponent(index)->playerCard = false;
}

void w_main::ciw_player_Open(int index)
{
    // Only wells marked this way take the player's choices in cardWellClicked.
    ciw_player(index)->playerCard = true;
}

void w_main::pb_crib_Action()
{
    pbCribAction();
}

void w_main::pb_cut_Action()
{
    pbCutAction();
}

void w_main::pb_help_Action()
{
    helpAction();
}

void w_main::pb_continue_Action()
{
    pbContinueAction();
}

// The bevel twins call the same actions as their push buttons.
void w_main::bb_cut_Action()
{
    pbCutAction();
}

void w_main::bb_crib_Action()
{
    pbCribAction();
}

void w_main::bb_continue_Action()
{
    pbContinueAction();
}

void w_main::bb_help_Action()
{
    helpAction();
}

bool w_main::iw_sheep_MouseDown(int, int)
{
    // Returns false after only playing the sound.
    g::q->Play(sound_sheep(), 1);
    return false;
}
