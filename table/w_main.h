#pragma once

#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "app/TableView.h"
#include "cards/PeggingScore.h"
#include "cards/Side.h"
#include "cards/Strength.h"
#include "platform/ControlArray.h"
#include "platform/ResourceStore.h"

class BackdropPane;
class BoardCanvas;
class CribbageCard;
class DigitText;
class ImageWell;
class QAction;
class QLineEdit;
class QPushButton;
class QToolButton;
class StaticText;
class bevelButtonImageWell;
class cardImageWell;

// What a score hook is given: a pegging score (a scoring play, a Go point, a jack turned
// as starter), a hand or the crib at the show.
enum class ScoreKind { pegging, hand, crib };

// The game table: the program's main window.
//
// There is one main window, reached from anywhere through w_main::instance(), which
// creates it when none exists. A window built directly (as tests do) becomes that
// instance while no other exists. The controls keep the names and pixel places of the
// table's layout; array elements are reached as ciw_player(i) and know their index.
// Member functions are split over several files by duty, each named at its group below:
// w_main_layout.cpp (window and controls), w_main_buttons.cpp (the game buttons and the
// tablecloth), w_main_menus.cpp (menu items and commands), w_main_open.cpp (opening and
// closing), w_main_keys.cpp (keys and the hidden codes), w_main_choices.cpp (the
// player's choices), and one file for each step of the game flow.
class w_main : public QMainWindow, public TableView {
    Q_OBJECT
public:
    explicit w_main(QWidget* parent = nullptr);
    ~w_main() override;

    // The one main window; the first call creates it.
    static w_main* instance();
    // Deletes the window if it is still there (at exit).
    static void release();

    // Fields.
    int ii_playerPeggingTotal = 0;
    int ii_opponentPeggingTotal = 0;
    QString codeReceiver;

    // Controls, in the order they join the window.
    ControlArray<cardImageWell> ciw_opponent{QStringLiteral("ciw_opponent")};
    ControlArray<cardImageWell> ciw_player{QStringLiteral("ciw_player")};
    ControlArray<cardImageWell> ciw_public{QStringLiteral("ciw_public")};
    QPushButton* pb_crib = nullptr;
    ImageWell* iw_playerCrib = nullptr;
    ImageWell* iw_opponentCrib = nullptr;
    QPushButton* pb_cut = nullptr;
    StaticText* st_crib = nullptr;
    BoardCanvas* cribbageBoard = nullptr;
    QPushButton* pb_help = nullptr;
    StaticText* st_15 = nullptr;
    StaticText* st_31 = nullptr;
    StaticText* st_cheater = nullptr;
    ImageWell* iw_sheep = nullptr;
    DigitText* st_15sumDesired = nullptr;
    DigitText* st_31sumDesired = nullptr;
    DigitText* st_opponentScore = nullptr;
    DigitText* st_digits = nullptr;
    DigitText* st_playerScore = nullptr;
    QLineEdit* ef_keyCode = nullptr;
    QPushButton* pb_continue = nullptr;
    QToolButton* bb_cut = nullptr;
    QToolButton* bb_crib = nullptr;
    QToolButton* bb_continue = nullptr;
    QToolButton* bb_help = nullptr;
    ControlArray<bevelButtonImageWell> bb_player{QStringLiteral("bb_player")};
    // StaticText1 to StaticText6: the number under each indicator.
    std::array<StaticText*, 6> indicatorNumbers{};

    // Window and controls (w_main_layout.cpp).
    void Layout();
    void CreateControls();
    void ciw_opponent_Open(int index);
    void ciw_player_Open(int index);
    void pb_crib_Action();
    void pb_cut_Action();
    void pb_help_Action();
    bool iw_sheep_MouseDown(int x, int y);
    void pb_continue_Action();
    void bb_cut_Action();
    void bb_crib_Action();
    void bb_continue_Action();
    void bb_help_Action();
    // Outside cheat mode the table has its one fixed size; in cheat mode it can be resized
    // (never maximised), and every control keeps its place.
    void setWindowResizable(bool resizable);
    // The content area that shows the tablecloth and holds the controls.
    BackdropPane* table() const { return pane; }

    // Menu items, looked up by name in the window's menu bar (w_main_menus.cpp).
    QAction* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    // The Game menu's own entry: the menu captioned "&Game" keeps the word File in the
    // names of its entries (FileMenu, FileQuit, FilePreferences), the game's own names.
    QAction* FileMenu() const;
    QAction* m_checkForUpdates() const;
    QAction* m_achievements() const;
    QAction* m_toggleProgress() const;
    QAction* m_previous() const;
    QAction* m_help() const;
    QAction* m_records() const;
    QAction* m_newGame() const;
    QAction* FilePreferences() const;
    QAction* FileQuit() const;
    QAction* m_aboutCribbage() const;
    void AddMenuHandlers();

    // Window events (w_main_open.cpp; the keys in w_main_keys.cpp).
    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void Event_Close();
    // Return and Enter press the visible, enabled default button, as a dialog would.
    bool pressDefaultButton();

    // Menu commands (w_main_menus.cpp); each returns True, the command handled.
    bool _FilePreferences_Action();
    bool _m_newGame_Action();
    bool _m_records_Action();
    bool _m_help_Action();
    bool _m_previous_Action();
    bool _m_toggleProgress_Action();
    bool _m_aboutCribbage_Action();
    bool _m_checkForUpdates_Action();
    bool _m_achievements_Action();

    // The card index of a two-letter card code: a value letter (a, 2-9, t, j, q, k) and a
    // suit letter (s, h, d, c); 0 for any other text (w_main_cardcode.cpp).
    static int getKeyCodeCardIndex(const QString& code);
    // The number of True entries.
    static int countBooleans(const std::vector<bool>& flags);

    // The game flow (w_main_flow.cpp): a new game, the cut, the deal, the crib, the
    // starter, and the actions of the Cut, Continue and Crib buttons.
    void Reset();
    bool cutForDeal();
    void Deal();
    void sendToCrib();
    void cutCard();
    void pbCutAction();
    void pbContinueAction();
    void pbCribAction();

    // The table laid out for g::state (w_main_redraw.cpp).
    void UpdateBoard();

    // Pegging (w_main_pegging.cpp: the step machine and the Go rules; w_main_play.cpp:
    // one card into the count).
    enum OpponentPlayResult {
        OpponentHasNoCard = -1,   // its choice named no card: it goes on as if it could not play
        OpponentGoesOn = 0,
        OpponentReachedTarget = 1,
        OpponentWon = 2,
    };
    void directPlay(bool fromContinue);
    void playerPlay(int position);
    int opponentPlay();
    bool playerHasLegalPlay();
    bool opponentHasLegalPlay();
    void playerSaysGo();
    void opponentSaysGo(bool hasCards);
    bool playerTakesGo();
    bool opponentTakesGo();
    // Some card of either hand is unplayed.
    bool cardsLeft() const;
    bool opponentCardsLeft();

    // The show (w_main_show.cpp).
    void countHands();

    // Score hooks, averages and the game end (w_main_scoring.cpp). True when the side has
    // reached 121.
    bool playerScore(int points, ScoreKind kind);
    bool opponentScore(int points, ScoreKind kind);
    void playerUpdatePeggingAverage();
    void opponentUpdatePeggingAverage();
    void playerWins();
    void opponentWins();

    // The card swap (w_main_swap.cpp).
    void swapCards();

    // The player's choices (w_main_choices.cpp), each made here whichever way the player
    // makes it: a number key, a click on a card well or on the indicator under it. Playing
    // the card at a position is playerPlay.
    // Marks the card at that position (1 to 6) for the crib, or unmarks a marked one; a
    // third card is refused. Plays the click; Crib is enabled at exactly two marks.
    void markForCrib(int position);
    // Notes the card at that position (1 to 6) as the one to swap and marks it alone, or
    // takes its mark away when it was marked (the position stays noted). Plays the click;
    // Swap is enabled while a card is marked.
    void chooseSwapCard(int position);

    // Keys and the hidden codes (w_main_keys.cpp). Every typed key goes to keyDownCode,
    // which collects it toward the cheat code or a card code ("#" and two letters) and
    // then gives the number keys their meaning in g::state.
    void keyDownCode(const QString& key);
    void toggleCheatMode();

    // Suggest Play (w_main_hints.cpp): the discard hint in state 1, the pegging hint in
    // state 3, nothing otherwise. The discard hint marks the two cards to lay away at the
    // given strength (always the Professor's from Suggest Play); the pegging hint marks the
    // card to play.
    void helpAction();
    void helpCribSelection();
    void helpCribSelection(Strength mode);
    void helpPlay();

    // The game buttons and the tablecloth (w_main_buttons.cpp).
    void setBackdrop(int index) override;
    // The tablecloth picture of an index; green for any index outside 0-7.
    static Picture backdropPicture(int index);

    void setPBCutVisible(bool visible);
    void setPBCutDefault(bool isDefault);
    void setPBContinueVisible(bool visible);
    void setPBCribVisible(bool visible);
    void setPBCribEnabled(bool enabled);
    void setPBCribCaption(const QString& caption);
    void setPBHelpVisible(bool visible) override;

    // What the windows it opens ask of the table (w_main_tableview.cpp).
    StaticText* messageLine() override;
    void redrawPegs() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // An indicator shown or hidden letters its number for what then lies under it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A pause in pegging: Continue shown, Suggest Play hidden.
    void pauseForContinue();
    // Through a new store, as every achievement that the table fires.
    void fireAchievement(const QString& id);
    void hidePlayedRow();
    void redrawCut();
    void redrawCribChoice();
    void redrawStarter();
    void redrawPegging();
    void redrawShow();
    void redrawSwapChoice();
    // The indicators on: the crib choice's marks.
    int countMarks() const;
    // Marks the card at that position (1 to 6) alone to be swapped, or none for 0; Swap is
    // enabled exactly while one is marked. Plays the click.
    void markSwapCard(int position);
    // A click reported by a card well or an indicator.
    void cardWellClicked(cardImageWell& well);
    void indicatorClicked(int index);
    void putTypedCard(cardImageWell& well);
    // One card into the count by either side (w_main_play.cpp): the side has played last,
    // the card is played and joins the row, and what it scores is written and heard, after
    // the player's achievements. The score is taken by pegPoints.
    PeggingScore layOnCount(Side side, const std::shared_ptr<CribbageCard>& card);
    // Pegging points through the side's score hook, kept in its pegging total for the hand.
    // True when they bring the side to 121.
    bool pegPoints(Side side, int points);
    // A point for a Go, which ends the count (w_main_pegging.cpp).
    bool takeGo(Side side);
    static const QString& sideName(Side side);
    // The numbered parts of CreateControls, in order; docs/design.md says what each builds.
    void _CreateControls0();
    void _CreateControls1();
    void addIndicator(int index);
    // The texts lettered straight on the tablecloth take the colour that stands out on it.
    void letterTextsForCloth();
    void letterIndicatorNumber(int index);
    QAction* menuItem(const char* name) const;

    BackdropPane* pane = nullptr;
};
