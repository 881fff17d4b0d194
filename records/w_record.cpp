/*
 * Shows the profile's game record in a tool window of fixed size. It builds group boxes and
 * StaticText labels at fixed window positions and registers each by object name. It then fills
 * them from a fresh StandingsConnection. Label names are built from the same letter and word
 * tables at creation and in RefreshStats, so the two must stay in step: setFigure finds labels
 * only by those names. Closing the window clears g::statsWindowOpen, and the window then deletes
 * itself.
 */
#include "records/w_record.h"

#include <QCloseEvent>
#include <QFont>
#include <QGroupBox>
#include <QPushButton>

#include <array>

#include "app/g.h"
#include "platform/Floating.h"
#include "platform/OnScreen.h"
#include "platform/StaticText.h"
#include "platform/WindowBoxes.h"
#include "platform/WindowLoss.h"
#include "records/StandingsConnection.h"
#include "platform/WindowTeardown.h"

namespace {

using S = StandingsConnection;

// Strengths 0-2 as the label names spell them.
const std::array<QString, 3> strengthLetter = {"n", "e", "g"};
// Builds names such as "st_defaultnovice", "st_novice", "st_noviceLast10" and
// "st_noviceCurrentStreak".
const std::array<QString, 3> strengthWord = {"novice", "expert", "godlike"};
// Each label shows its placeholder text until RefreshStats replaces it; for example, rules 0 at
// strength 0 show "Def Novice".
const std::array<QString, 3> strengthPlaceholder = {"Novice", "Expert", "God"};
// Rules 0 default, 1 custom.
const std::array<QString, 2> rulesLetter = {"d", "c"};
const std::array<QString, 2> rulesWord = {"default", "custom"};
const std::array<QString, 2> rulesPlaceholder = {"Def ", "Cus "};
// The top of each upper row in window coordinates, by rules and strength. addLabel moves the row
// into its box's coordinates.
const std::array<std::array<int, 3>, 2> upperRowTop = {{{69, 92, 115}, {166, 191, 216}}};
// The player and opponent boxes of each rules row, GroupBox1 and 4 for default and GroupBox2 and 5
// for custom.
const std::array<QString, 2> playerBox = {"GroupBox1", "GroupBox2"};
const std::array<QString, 2> opponentBox = {"GroupBox4", "GroupBox5"};
const std::array<int, 3> lowerRowTop = {277, 302, 327};
const int totalRowTop = 352;

// The averages columns of the upper grids: side and kind letters, left, width.
struct AverageColumn {
    const char* sideKind;
    int left;
    int width;
};
// Columns that start left of 571 go in the player box and the rest in the opponent box, since
// GroupBox4 and 5 start at x 571. Two rules times three strengths times six columns give the 36
// labels, such as "st_dnph", that RefreshStats fills through averageKeys.
const std::array<AverageColumn, 6> averageColumns = {{
    {"ph", 362, 47}, {"pp", 436, 38}, {"pc", 500, 47},
    {"oh", 660, 47}, {"op", 734, 38}, {"oc", 798, 47},
}};

// Skunks by rules and strength: wins with a skunk, losses by one.
const qint32 S::*const skunked[2][3] = {
    {&S::ii_dnSkunked, &S::ii_deSkunked, &S::ii_dgSkunked},
    {&S::ii_cnSkunked, &S::ii_ceSkunked, &S::ii_cgSkunked},
};
// Indexed [rules][strength], in the same order as skunked.
const qint32 S::*const skunks[2][3] = {
    {&S::ii_dnSkunks, &S::ii_deSkunks, &S::ii_dgSkunks},
    {&S::ii_cnSkunks, &S::ii_ceSkunks, &S::ii_cgSkunks},
};
// Indexed by strength, like the streak and strength word tables.
const std::vector<qint32> S::*const last10[3] = {
    &S::ii_noviceLast10, &S::ii_expertLast10, &S::ii_godlikeLast10};

// The three streak columns: name part, placeholder part, left, width; kind 1 to 3.
struct StreakColumn {
    const char* name;
    const char* placeholder;
    int left;
    int width;
};
// Must stay in kind order 1, 2, 3, because RefreshStats pairs kind k with the column at index k -
// 1.
const std::array<StreakColumn, 3> streakColumns = {{
    {"CurrentStreak", "CS", 538, 100},
    {"MaxWinningStreak", "MWS", 681, 56},
    {"MaxLosingStreak", "MLS", 732, 100},
}};

// The lower grid's record column differs per row in place and size.
const std::array<QRect, 4> lowerRecordPlace = {
    QRect(118, 277, 152, 20), QRect(118, 302, 152, 20), QRect(152, 327, 118, 20),
    QRect(80, 352, 190, 20)};

// Example: rules 1 and strength 2 give "st_customgodlike".
QString recordName(int rules, int strength)
{
    return "st_" + rulesWord[rules] + strengthWord[strength];
}

// The three alignments used for labels, all vertically centred.
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;

} // namespace

w_record::w_record(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    // Closing therefore destroys the window, and the destructor then detaches its handlers.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
    OnScreen::place(this);
    // Filled before it shows, so that its labels are measured with the figures they show.
    Event_Open();
    // The game goes on while the window is open: the table keeps the keys.
    Floating::show(this);
}

w_record::~w_record()
{
    WindowTeardown::detachHandlers(this);
}

void w_record::Layout()
{
    setObjectName("w_record");
    setWindowTitle("Cribbage Record");
    setFixedSize(881, 406);
    // This call replaces the flags set in the constructor, adding the title bar, close and
    // minimise buttons.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    Floating::make(this);
    WindowBoxes::hold(this);
    WindowLoss::closeWhenLost(this);
}

void w_record::CreateControls()
{
    // The group boxes must come first, because addLabel looks up a label's box by name. A label
    // whose box did not exist yet would go on the window itself at its untranslated place.
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
}

// The frames, the button and the captions.
void w_record::_CreateControls0()
{
    addGroupBox("GroupBox1", QRect(15, 43, 550, 96), "Default Cribbage");
    addGroupBox("GroupBox2", QRect(15, 145, 550, 92), "Custom Cribbage");
    addGroupBox("GroupBox3", QRect(15, 254, 846, 118), "All Cribbage");
    // These two boxes have no caption and frame the opponent's columns.
    addGroupBox("GroupBox4", QRect(571, 59, 290, 80), QString());
    addGroupBox("GroupBox5", QRect(571, 160, 290, 77), QString());

    pb_close = new QPushButton("Close", this);
    pb_close->setObjectName("pb_close");
    pb_close->setGeometry(401, 377, 80, 20);
    pb_close->setAutoDefault(false);
    connect(pb_close, &QPushButton::clicked, this, &w_record::pb_close_Action);

    QFont header = font();
    header.setBold(true);
    header.setPointSize(16);
    // The player's name is its text, given before the window shows: a placeholder would
    // only be measured in the header's font.
    addLabel("st_playerHeader", QRect(322, 21, 193, 20), QString(), centre)->setFont(header);
    addLabel("st_opponentHeader", QRect(615, 21, 202, 20), "Opponent", centre)->setFont(header);

    // A caption with an empty box name finds no group box and is placed on the window itself.
    const struct {
        const char* name;
        QRect place;
        const char* text;
        Qt::Alignment align;
        const char* box;
    } captions[] = {
        {"StaticText11", {236, 38, 34, 20}, "Avg", left, ""},
        {"StaticText23", {296, 38, 54, 20}, "Skunks", left, ""},
        {"StaticText14", {373, 38, 184, 20}, "Hand      Pegging        Crib", left, ""},
        {"StaticText22", {590, 38, 54, 20}, "Skunks", left, ""},
        {"StaticText15", {661, 38, 184, 20}, "Hand        Pegging        Crib", left, ""},
        {"StaticText24", {279, 246, 95, 20}, "Skunks earned", left, ""},
        {"StaticText25", {386, 246, 95, 20}, "Skunks taken", left, ""},
        {"StaticText26", {496, 246, 55, 20}, "Last 10", left, ""},
        {"StaticText16", {564, 247, 113, 20}, "Current Streak", centre, ""},
        {"StaticText17", {673, 238, 95, 29}, "Max Winning Streak", centre, ""},
        {"StaticText18", {773, 238, 82, 29}, "Max Losing Streak", centre, ""},
        {"StaticText1", {20, 69, 83, 20}, "Novice Nelly:", left, "GroupBox1"},
        {"StaticText4", {20, 92, 99, 20}, "The Professor:", left, "GroupBox1"},
        {"StaticText7", {20, 115, 53, 20}, "God:", left, "GroupBox1"},
        {"StaticText2", {20, 166, 83, 20}, "Novice Nelly:", left, "GroupBox2"},
        {"StaticText5", {20, 191, 99, 20}, "The Professor:", left, "GroupBox2"},
        {"StaticText8", {20, 216, 53, 20}, "God:", left, "GroupBox2"},
        {"StaticText21", {23, 277, 83, 20}, "Novice Nelly:", left, "GroupBox3"},
        {"StaticText20", {23, 302, 99, 20}, "The Professor:", left, "GroupBox3"},
        {"StaticText19", {23, 327, 53, 20}, "God:", left, "GroupBox3"},
        {"StaticText10", {23, 352, 53, 20}, "Total:", left, "GroupBox3"},
    };
    for (const auto& c : captions) {
        StaticText* caption = addLabel(c.name, c.place, c.text, c.align, c.box);
        // The three streak captions are two lines high and wrap.
        caption->setWordWrap(c.place.height() > 20 || QString(c.name) == "StaticText16");
    }
}

// The default and custom grids: record, skunks and averages per strength.
void w_record::_CreateControls1()
{
    for (int rules = 0; rules < 2; ++rules) {
        for (int st = 0; st < 3; ++st) {
            // The rules letter followed by the strength letter, as "dn"; every label of the row is
            // named from it.
            const int top = upperRowTop[rules][st];
            const QString rs = rulesLetter[rules] + strengthLetter[st];
            addLabel(recordName(rules, st), QRect(80, top, 190, 20),
                     rulesPlaceholder[rules] + strengthPlaceholder[st], right, playerBox[rules]);
            addLabel("st_" + rs + "Skunked", QRect(280, top, 47, 20), rs + "Sked", right,
                     playerBox[rules]);
            addLabel("st_" + rs + "Skunks", QRect(574, top, 47, 20), rs + "Sks", right,
                     opponentBox[rules]);
            for (const AverageColumn& column : averageColumns) {
                const QString key = rs + column.sideKind;
                const QString& box = column.left < 571 ? playerBox[rules] : opponentBox[rules];
                addLabel("st_" + key, QRect(column.left, top, column.width, 20), key.toUpper(),
                         right, box);
            }
        }
    }
}

// The grid of both rules together: records, skunks, last ten and streaks.
void w_record::_CreateControls2()
{
    const QString box = "GroupBox3";
    // The lower grid has one row per strength. It adds up both rules, so its names carry no rules
    // letter, as "st_nSkunked".
    for (int st = 0; st < 3; ++st) {
        const int top = lowerRowTop[st];
        const QString& letter = strengthLetter[st];
        addLabel("st_" + strengthWord[st], lowerRecordPlace[st], strengthPlaceholder[st], right,
                 box);
        addLabel("st_" + letter + "Skunked", QRect(289, top, 47, 20), letter + "Sked", right, box);
        addLabel("st_" + letter + "Skunks", QRect(389, top, 47, 20), letter + "Sks", right, box);
        addLabel("st_" + strengthWord[st] + "Last10", QRect(497, top, 43, 20),
                 letter.toUpper() + "10", centre, box);
        for (const StreakColumn& column : streakColumns) {
            addLabel("st_" + strengthWord[st] + column.name,
                     QRect(column.left, top, column.width, 20),
                     letter.toUpper() + column.placeholder, right, box);
        }
    }
    // The total row uses record place index 3, and its skunk labels sit one pixel above
    // totalRowTop.
    addLabel("st_all", lowerRecordPlace[3], "All", right, box);
    addLabel("st_Skunked", QRect(289, totalRowTop - 1, 47, 20), "Sked", right, box);
    addLabel("st_Skunks", QRect(389, totalRowTop - 1, 47, 20), "Sks", right, box);
}

// The box is registered in boxes under its name so that addLabel can parent labels to it.
QGroupBox* w_record::addGroupBox(const QString& name, const QRect& place, const QString& caption)
{
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(name);
    box->setGeometry(place);
    boxes.insert(name, box);
    return box;
}

// place is given in window coordinates. Inside a box it is shifted by the box's position; for
// example, a label at (80, 69) in GroupBox1 at (15, 43) lands at (65, 26).
StaticText* w_record::addLabel(const QString& name, const QRect& place, const QString& text,
                           Qt::Alignment align, const QString& box)
{
    QGroupBox* frame = boxes.value(box);
    auto* label = new StaticText(frame ? static_cast<QWidget*>(frame) : this);
    label->setObjectName(name);
    label->setText(text);
    label->setAlignment(align);
    label->setGeometry(frame ? place.translated(-frame->pos()) : place);
    labels.insert(name, label);
    return label;
}

// The name must be one that addLabel created, because the looked-up label is used without a check.
void w_record::setFigure(const QString& name, const QString& text)
{
    labels.value(name)->setText(text);
}

void w_record::RefreshStats()
{
    // A fresh store is made for each refresh, and both files are loaded into it. Nothing is
    // written back, and the store is dropped when this method returns.
    S s;
    s.loadRecords();
    s.loadAverages();

    labels.value("st_playerHeader")->setText(g::playerProfile, g::playerProfile);
    for (int st = 0; st < 3; ++st) {
        // The record column of each rules grid comes from the cell itself. The lower grid gets
        // rules 2, which sums both rules for that strength.
        for (int rules = 0; rules < 2; ++rules)
            setFigure(recordName(rules, st), s.getRecordString(rules, st));
        setFigure("st_" + strengthWord[st], s.getRecordString(2, st));
        for (int kind = 1; kind <= 3; ++kind) {
            setFigure("st_" + strengthWord[st] + streakColumns[std::size_t(kind - 1)].name,
                      s.getStreakString(st, kind));
        }
        setFigure("st_" + strengthWord[st] + "Last10", S::getLast10String(s.*last10[st]));
    }
    // Rules 2 with strength 3 sums all six cells.
    setFigure("st_all", s.getRecordString(2, 3));

    // Averages show two decimals, and a key with a count of 0 shows "N/A".
    for (const QString& key : S::averageKeys())
        setFigure("st_" + key, S::getQuotientString(s.average(key), s.averageCount(key), 2));

    // Skunks: each grid cell, then the sums of both rules per strength and over all.
    qint64 allSkunked = 0;
    // The sums are held in 64 bits, like the record tallies.
    qint64 allSkunks = 0;
    for (int st = 0; st < 3; ++st) {
        qint64 strengthSkunked = 0;
        qint64 strengthSkunks = 0;
        for (int rules = 0; rules < 2; ++rules) {
            const QString rs = "st_" + rulesLetter[rules] + strengthLetter[st];
            setFigure(rs + "Skunked", QString::number(s.*skunked[rules][st]));
            setFigure(rs + "Skunks", QString::number(s.*skunks[rules][st]));
            strengthSkunked += s.*skunked[rules][st];
            strengthSkunks += s.*skunks[rules][st];
        }
        setFigure("st_" + strengthLetter[st] + "Skunked", QString::number(strengthSkunked));
        setFigure("st_" + strengthLetter[st] + "Skunks", QString::number(strengthSkunks));
        allSkunked += strengthSkunked;
        allSkunks += strengthSkunks;
    }
    setFigure("st_Skunked", QString::number(allSkunked));
    setFigure("st_Skunks", QString::number(allSkunks));
}

// close runs closeEvent and then, because of WA_DeleteOnClose, deletes the window.
void w_record::pb_close_Action()
{
    close();
}

void w_record::Event_Open()
{
    RefreshStats();
}

void w_record::Event_Close()
{
    // The flag is cleared on every close, whether by the button or by the title bar.
    g::statsWindowOpen = false;
}

void w_record::closeEvent(QCloseEvent* event)
{
    Event_Close();
    // The base handler accepts the event, so the close goes ahead.
    QWidget::closeEvent(event);
}
