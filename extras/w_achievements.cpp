#include "extras/w_achievements.h"

#include "app/Catalog.h"
#include "app/Preferences.h"
#include "app/TableView.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "extras/achievementCheckBox.h"
#include "platform/OnScreen.h"
#include "app/QueuedSound.h"
#include "platform/WindowTeardown.h"

#include <QLabel>
#include <QPushButton>

namespace {

// One row per achievement: its id, its box and caption, its flag in the store and the
// sentence that announces it.
struct Row {
    const char* id;
    int top;
    int width;
    const char* caption;
    const char* sentence;
};

const Row rows[] = {
    {"prof6", 14, 280, "Defeat the professor 6 times in a row",
     "6 in a row against The Professor.  Time to go for 12!  "},
    {"god", 38, 280, "Defeat God", "It seems even God isn't infallible!  "},
    {"cribFlush", 62, 280, "Score a flush in the crib",
     "It pays to throw suited cards in the crib...sometimes.  "},
    {"run7", 86, 280, "Peg a run of 7",
     "If you did it counting to only 31, so much the better!  "},
    {"flush7", 110, 280, "Peg a flush of 7+ (custom rules)",
     "Way to flush down the competition!  "},
    {"peg4", 134, 280, "Peg 4 of a kind",
     "4 of a kind is always nice to see....if you are on the winning end of it.  "},
    {"score24", 158, 162, "Score a 24 hand",
     "This may be the easiest of the achievements to accomplish, but it is still very "
     "impressive!  "},
    {"score28", 182, 280, "Score a 28+ on default cribbage",
     "The only 28 hand I've ever had was when I was 8 years old.  You are now at least tied "
     "with an 8 year old!  "},
    {"score37", 206, 280, "Score a 37 hand (custom rules)",
     "OK, not nearly as hard as it seemed it would be, props to you just the same!  "},
    {"easterEgg", 230, 280, "Find the Easter Egg!",
     "UR 1337 h4X00r!!!  "},
    {"score19", 254, 250, "Score a 19 hand (custom rules)",
     "Whomever said you couldn't get a 19 hand in Cribbage hasn't played Zandrel!  "},
};

constexpr int lastTablecloth = 7;
constexpr int announcementGrowth = 95;

// The next tablecloth, while one is left: shown, and named in the settings. An achievement
// whose save failed (the player has been told) unlocks nothing and says nothing of it: the
// settings would name a tablecloth that no achievement on the disk unlocks. With none
// left, it is told so all the same.
QString tableclothRule(const Achievements& store)
{
    const int unlocked = store.ii_achievementCount + 1;
    if (unlocked > lastTablecloth)
        return "Sorry, all out of tablecloths to give you.  Pride must be your reward this time!  ";
    if (store.lastSaveFailed())
        return QString();
    if (auto* table = TableView::table())
        table->setBackdrop(unlocked);
    g::tableBackdrop = unlocked;
    g::SavePreferences();
    return "Another tablecloth is now unlocked.  ";
}

} // namespace

w_achievements::w_achievements(QWidget* parent)
    : ModalDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Achievements");
    setFixedSize(319, 334);
    for (const Row& row : rows) {
        auto* box = new achievementCheckBox(row.caption, this);
        box->setGeometry(19, row.top, row.width, 20);
        boxes.push_back(box);
    }
    st_message = new QLabel("Congratulations...", this);
    st_message->setGeometry(20, 300, 279, 120);
    st_message->setWordWrap(true);
    st_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    st_message->setTextFormat(Qt::PlainText);
    QFont bold = st_message->font();
    bold.setBold(true);
    st_message->setFont(bold);
    st_message->setVisible(false);
    pb_close = new QPushButton("Close", this);
    pb_close->setGeometry(119, 302, 80, 20);
    setDefaultButton(pb_close);
    connect(pb_close, &QPushButton::clicked, this, &w_achievements::pb_close_Action);
    Event_Open();
    OnScreen::place(this);
    show();
}

w_achievements::~w_achievements()
{
    WindowTeardown::detachHandlers(this);
}

// An achievement fires during play, and its window is a window of the table.
void w_achievements::announce(const QString& id, Achievements& store, bool isNew)
{
    auto* window = new w_achievements(TableView::tableWindow());
    window->newAchievement(id, store, isNew);
}

void w_achievements::Event_Open()
{
    ia = std::make_unique<Achievements>();
    ia->loadAchievements();
    setCheckBoxes();
}

achievementCheckBox* w_achievements::box(const QString& id) const
{
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (id == rows[i].id)
            return boxes[i];
    }
    return nullptr;
}

void w_achievements::setCheckBoxes()
{
    for (std::size_t i = 0; i < std::size(rows); ++i)
        boxes[i]->setChecked(*ia->flag(rows[i].id));
}

void w_achievements::newAchievement(const QString& id, const Achievements& store, bool isNew)
{
    announced = id;
    setFixedSize(width(), height() + announcementGrowth);
    OnScreen::place(this);
    pb_close->move(pb_close->x(), height() - 29);
    QString text;
    if (isNew) {
        text = "Congratulations on a new achievement!  ";
        g::q->Stack(sound_Tovikhurry(), 2);
    } else {
        text = "Congratulations on a repeat performance of this achievement!  ";
    }
    st_message->setVisible(true);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (id != rows[i].id)
            continue;
        QFont bold = boxes[i]->font();
        bold.setBold(true);
        boxes[i]->setFont(bold);
        text += rows[i].sentence;
    }
    if (isNew)
        text += tableclothRule(store);
    st_message->setText(text);
}

void w_achievements::pb_close_Action()
{
    close();
}

// Every way of closing the window (the button, Return, a close request of the window
// system) draws the pegs again.
void w_achievements::closing()
{
    if (auto* table = TableView::table())
        table->redrawPegs();
}
