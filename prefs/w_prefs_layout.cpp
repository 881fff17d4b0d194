/*
 * Builds the preferences window from a table of rows, one per control: each row becomes a widget
 * parented to the window, named, placed, enabled and shown as its flags say, and bindControls then
 * fills the header's pointers by finding each widget under its row name, so the table's names and
 * kinds must match the header. The constructor's order matters: the widgets must exist before
 * binding, the pointers before connecting, and the handlers before the controls are filled from
 * module g, so that ticked boxes enable their fields. Event_Open then picks the profile, opponent
 * and sound, and locks the game parameters unless the game stands at the cut.
 */
#include "prefs/w_prefs.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <type_traits>

#include "app/Catalog.h"
#include "app/ProfileName.h"
#include "app/QueuedSound.h"
#include "app/g.h"
#include "extras/Achievements.h"
#include "platform/EditField.h"
#include "platform/OnScreen.h"
#include "platform/PopupMenu.h"
#include "platform/RadioGroup.h"
#include "platform/WindowTeardown.h"

namespace {

// Which widget makeControl creates for a row; a Bevel is a push button that never takes the
// keyboard focus.
enum class Kind { Field, Label, Button, Bevel, Check, Group, Radio, Slider, Popup };

// Bits or-ed into Control::flags: buildControls applies Disabled and Hidden, makeControl applies
// Digits to fields, and makeLabel reads the rest.
enum Flag : unsigned {
    Plain = 0,
    Digits = 1 << 0,     // the player types at most two digits
    Disabled = 1 << 1,
    Hidden = 1 << 2,
    Right = 1 << 3,
    Centred = 1 << 4,
    Heading = 1 << 5,    // bold, 14 pixels
    Small = 1 << 6,      // 10 pixels, several lines
    Wrapped = 1 << 7,    // several lines
};

// One row of the table: the object name that bindControls looks up, the widget kind, its place and
// size in window coordinates, its caption and its flag bits.
struct Control {
    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* caption;
    unsigned flags;
};

// Every control in the order the window creates them, which is also the order in which
// the keyboard focus moves. Places are in window coordinates, also inside the groups.
constexpr Control controls[] = {
    {"ef_15", Kind::Field, 146, 27, 27, 22, "", Digits},
    {"ef_31", Kind::Field, 146, 59, 27, 22, "", Digits},
    {"StaticText1", Kind::Label, 9, 30, 125, 20, "2 Points For", Right},
    {"StaticText2", Kind::Label, 7, 61, 127, 20, "Max pegging count", Right},
    {"pb_save", Kind::Button, 385, 436, 80, 20, "Save", Plain},
    {"pb_cancel", Kind::Button, 289, 436, 80, 20, "Cancel", Plain},
    {"cb_random15", Kind::Check, 209, 28, 150, 20, "Randomize between", Plain},
    {"cb_random31", Kind::Check, 209, 60, 150, 20, "Randomize Between", Plain},
    {"ef_15lower", Kind::Field, 363, 27, 27, 22, "", Digits | Disabled},
    {"ef_15upper", Kind::Field, 438, 27, 27, 22, "", Digits | Disabled},
    {"ef_31lower", Kind::Field, 363, 61, 27, 22, "", Digits | Disabled},
    {"ef_31upper", Kind::Field, 438, 59, 27, 22, "", Digits | Disabled},
    {"StaticText3", Kind::Label, 402, 28, 24, 20, "and", Plain},
    {"StaticText4", Kind::Label, 402, 60, 24, 20, "and", Plain},
    {"pb_default", Kind::Button, 27, 436, 80, 20, "Defaults", Plain},
    {"GroupBox1", Kind::Group, 27, 125, 435, 114, "Opponent", Plain},
    {"rb_novice", Kind::Radio, 31, 148, 102, 20, g::opponentNames[g::strengthNovice], Plain},
    {"rb_expert", Kind::Radio, 31, 180, 106, 20, g::opponentNames[g::strengthProfessor], Plain},
    {"rb_godlike", Kind::Radio, 31, 212, 72, 20, g::opponentNames[g::strengthGod], Plain},
    {"st_description", Kind::Label, 157, 147, 297, 87, "", Small},
    {"st_warning", Kind::Label, 18, 7, 453, 20,
     "Can modify game parameters only at the start of a new game.", Heading | Centred | Hidden},
    {"cb_swap", Kind::Check, 209, 119, 100, 20, "Swap a card?", Plain},
    {"GroupBox2", Kind::Group, 27, 244, 435, 113, "Sound options", Plain},
    {"rb_soundfull", Kind::Radio, 33, 270, 100, 20, "Full", Plain},
    {"rb_soundmin", Kind::Radio, 33, 298, 100, 20, "Minimal", Plain},
    {"rb_soundoff", Kind::Radio, 33, 326, 100, 20, "Off", Plain},
    {"slider_volume", Kind::Slider, 188, 316, 247, 16, "", Plain},
    {"StaticText5", Kind::Label, 289, 284, 53, 20, "Volume", Plain},
    {"StaticText6", Kind::Label, 12, 93, 45, 20, "Profile:", Plain},
    {"ppm_profile", Kind::Popup, 61, 93, 122, 20, "", Plain},
    {"ef_profile", Kind::Field, 188, 92, 89, 22, "", Plain},
    {"bb_newProfile", Kind::Bevel, 286, 93, 77, 22, "New Profile", Plain},
    {"bb_deleteProfile", Kind::Bevel, 366, 93, 99, 22, "Delete Profile", Plain},
    {"cb_flush", Kind::Check, 354, 119, 100, 20, "Peg for flush", Plain},
    {"StaticText7", Kind::Label, 18, 370, 75, 20, "Tablecloth:", Right},
    {"ppm_background", Kind::Popup, 107, 369, 185, 20, "", Plain},
    {"cb_suggest", Kind::Check, 304, 362, 158, 35, "Show \"Suggest Play\"", Plain},
    {"cb_order", Kind::Check, 304, 389, 150, 35, "Sequentially order hand", Plain},
    {"st_message", Kind::Label, 13, 398, 279, 34,
     "After the current hand, hands will be organized sequentially.", Wrapped | Hidden},
};

// Captions are shown as plain text, never as rich text; Wrapped and Small labels wrap and sit at
// the top of their box, and the others are centred vertically.
QLabel* makeLabel(const Control& c, QWidget* parent)
{
    auto* label = new QLabel(c.caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(c.flags & (Wrapped | Small));
    Qt::Alignment align = (c.flags & (Wrapped | Small)) ? Qt::AlignTop : Qt::AlignVCenter;
    // Right is tested before Centred, so a row with both flags aligns right.
    align |= (c.flags & Right) ? Qt::AlignRight : (c.flags & Centred) ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(align);
    QFont font = label->font();
    if (c.flags & Heading) {
        font.setBold(true);
        font.setPixelSize(14);
    }
    // Small is applied after Heading, so a row with both flags ends at 10 pixels, and the loop
    // below may still step it down to 9.
    if (c.flags & Small)
        font.setPixelSize(10);
    // The heading is one line: with a wider system font it steps down until it fits.
    while ((c.flags & Heading) && font.pixelSize() > 9
           && QFontMetrics(font).horizontalAdvance(label->text()) > c.width)
        font.setPixelSize(font.pixelSize() - 1);
    // For example, st_warning is 453 pixels wide: if its caption measures more than that at 14
    // pixels, the loop retries at 13, then 12, and stops at 9 even if the caption is still too
    // wide.
    label->setFont(font);
    return label;
}

// Every widget is created with the window as its parent, never inside a group box, so the group
// boxes only frame buttons that belong to the window directly.
QWidget* makeControl(const Control& c, QWidget* parent)
{
    switch (c.kind) {
    case Kind::Field: {
        auto* field = new EditField(parent);
        if (c.flags & Digits)
            field->acceptDigitsOnly(2);
        return field;
    }
    case Kind::Label: return makeLabel(c, parent);
    case Kind::Button: return new QPushButton(c.caption, parent);
    case Kind::Bevel: {
        auto* bevel = new QPushButton(c.caption, parent);
        bevel->setFocusPolicy(Qt::NoFocus);
        return bevel;
    }
    case Kind::Check: return new QCheckBox(c.caption, parent);
    case Kind::Group: return new QGroupBox(c.caption, parent);
    case Kind::Radio: return new QRadioButton(c.caption, parent);
    case Kind::Slider: {
        // The one slider is the volume's.
        constexpr g::Offered volumes = g::setting(&g::SoundSettings::volume).offered;
        auto* slider = new QSlider(Qt::Horizontal, parent);
        // The slider's ends are the bounds the volume setting offers, so it can never hold a
        // volume outside that range; the arrow keys move by 1 and a page step moves by 20.
        slider->setRange(volumes.lowest, volumes.highest);
        slider->setSingleStep(1);
        slider->setPageStep(20);
        return slider;
    }
    case Kind::Popup: return new PopupMenu(parent);
    }
    return nullptr;
}

} // namespace

// Each step needs the one before it: bindControls looks up widgets that buildControls made,
// connectHandlers needs the bound pointers and radio groups, and openControls fills the controls
// after connecting so that their handlers react to the filled values.
w_prefs::w_prefs(QWidget* parent)
    : ModalDialog(parent)
{
    setWindowTitle("Zandrel Preferences");
    // The size fits the table: the bottom buttons reach 436 + 20 = 456 pixels, and the widest rows
    // end at 465.
    setFixedSize(485, 466);
    buildControls();
    bindControls();
    connectHandlers();
    openControls();
    Event_Open();
    OnScreen::place(this);
    show();
}

w_prefs::~w_prefs()
{
    WindowTeardown::detachHandlers(this);
}

// The table's order is the creation order, and so the order in which the keyboard focus moves.
void w_prefs::buildControls()
{
    for (const Control& c : controls) {
        QWidget* w = makeControl(c, this);
        w->setObjectName(c.name);
        // The place is set first so that the width test below starts from the table's width; for
        // example, cb_random15 at left 209, 150 wide, whose caption wants 170 pixels, grows to
        // min(170, 485 - 209 = 276) = 170.
        w->setGeometry(c.left, c.top, c.width, c.height);
        // A box caption wider than its place in this system font takes the room up to
        // the window's edge rather than being cut.
        if (c.kind == Kind::Check && w->sizeHint().width() > c.width)
            w->resize(std::min(w->sizeHint().width(), width() - c.left), c.height);
        // The four range fields start disabled; cb_random15_Action and cb_random31_Action enable
        // them when openControls ticks their box.
        w->setEnabled(!(c.flags & Disabled));
        w->setVisible(!(c.flags & Hidden));
    }
}

// A pointer whose name is missing from the table, or whose widget is of another type, is left
// null; only direct children are searched, which is enough because every control is a child of the
// window.
void w_prefs::bindControls()
{
    const auto find = [this]<class T>(T*& control, const char* name) {
        control = findChild<T*>(name, Qt::FindDirectChildrenOnly);
    };
    find(ef_15, "ef_15");
    find(ef_31, "ef_31");
    find(pb_save, "pb_save");
    find(pb_cancel, "pb_cancel");
    find(cb_random15, "cb_random15");
    find(cb_random31, "cb_random31");
    find(ef_15lower, "ef_15lower");
    find(ef_15upper, "ef_15upper");
    find(ef_31lower, "ef_31lower");
    find(ef_31upper, "ef_31upper");
    find(pb_default, "pb_default");
    find(rb_novice, "rb_novice");
    find(rb_expert, "rb_expert");
    find(rb_godlike, "rb_godlike");
    find(st_description, "st_description");
    find(st_warning, "st_warning");
    find(cb_swap, "cb_swap");
    find(rb_soundfull, "rb_soundfull");
    find(rb_soundmin, "rb_soundmin");
    find(rb_soundoff, "rb_soundoff");
    find(slider_volume, "slider_volume");
    find(ppm_profile, "ppm_profile");
    find(ef_profile, "ef_profile");
    find(bb_newProfile, "bb_newProfile");
    find(bb_deleteProfile, "bb_deleteProfile");
    find(cb_flush, "cb_flush");
    find(ppm_background, "ppm_background");
    find(cb_suggest, "cb_suggest");
    find(cb_order, "cb_order");
    find(st_message, "st_message");

    // The opponent buttons are added in strength order and the sound buttons in window order, so a
    // button's place in its group is the number that Event_Open and the save code convert.
    opponent = new RadioGroup(this);
    for (QRadioButton* b : {rb_novice, rb_expert, rb_godlike})
        opponent->add(b);
    sound = new RadioGroup(this);
    QRadioButton* const soundButtons[] = {rb_soundfull, rb_soundmin, rb_soundoff};
    // For example, a setting offering levels lowest through highest needs highest - lowest + 1
    // buttons, here exactly three.
    static_assert(std::extent_v<decltype(soundButtons)> == soundLevels.highest - soundLevels.lowest + 1,
                  "a sound button for each level offered");
    for (QRadioButton* b : soundButtons)
        sound->add(b);
    // Save starts as the default button; lockGameParameters hands that role to Cancel.
    setDefaultButton(pb_save);
}

// Every number field rechecks whether Save may be enabled, while only the three fields of the 31
// rule are raised to the floor when they lose the focus.
void w_prefs::connectHandlers()
{
    for (EditField* f : {ef_15, ef_31, ef_15lower, ef_15upper, ef_31lower, ef_31upper})
        connect(f, &EditField::TextChange, this, &w_prefs::numberField_TextChange);
    for (EditField* f : {ef_31, ef_31lower, ef_31upper})
        connect(f, &EditField::LostFocus, this, [this, f] { pegFloor(f); });
    connect(cb_random15, &QCheckBox::toggled, this, &w_prefs::cb_random15_Action);
    connect(cb_random31, &QCheckBox::toggled, this, &w_prefs::cb_random31_Action);
    connect(cb_order, &QCheckBox::toggled, this, &w_prefs::cb_order_Action);
    connect(opponent, &RadioGroup::Action, this, &w_prefs::opponent_Action);
    connect(pb_default, &QPushButton::clicked, this, &w_prefs::pb_default_Action);
    connect(pb_save, &QPushButton::clicked, this, &w_prefs::pb_save_Action);
    connect(pb_cancel, &QPushButton::clicked, this, &w_prefs::pb_cancel_Action);
    connect(ppm_profile, &PopupMenu::Change, this, &w_prefs::ppm_profile_Change);
    connect(ppm_background, &PopupMenu::Change, this, &w_prefs::ppm_background_Change);
    connect(bb_newProfile, &QPushButton::clicked, this, &w_prefs::bb_newProfile_Action);
    connect(bb_deleteProfile, &QPushButton::clicked, this, &w_prefs::bb_deleteProfile_Action);
}

// Each control shows its setting. The handlers are connected already, so a box shown
// ticked does what ticking it does (the range fields of a randomized sum, the message
// of the order box).
void w_prefs::openControls()
{
    ef_15->setText(QString::number(g::sumDesired15));
    ef_31->setText(QString::number(g::sumDesired31));
    ef_15lower->setText(QString::number(g::sumDesired15lower));
    ef_15upper->setText(QString::number(g::sumDesired15upper));
    ef_31lower->setText(QString::number(g::sumDesired31lower));
    ef_31upper->setText(QString::number(g::sumDesired31upper));
    cb_random15->setChecked(g::random15);
    cb_random31->setChecked(g::random31);
    cb_swap->setChecked(g::cardSwap);
    cb_flush->setChecked(g::pegFlushes);
    cb_suggest->setChecked(g::showSuggest);
    cb_order->setChecked(g::sequence);
    slider_volume->setValue(g::q->settings.volume);
}

// Runs after openControls, so the profile list, and with it the tablecloth list, is built from the
// settings' current profile.
void w_prefs::Event_Open()
{
    selectCurrentProfile();
    const bool known = g::computerAbility >= g::strengthNovice && g::computerAbility <= g::strengthGod;
    // An ability outside novice through god chooses -1 rather than any button.
    opponent->choose(known ? g::computerAbility : -1);
    const int level = g::q->settings.soundStatus;
    // Places count down from the highest level: the highest level takes place 0, the Full button,
    // and the lowest takes the last place, Off; any other value chooses -1.
    sound->choose(level >= soundLevels.lowest && level <= soundLevels.highest ? soundLevels.highest - level : -1);
    if (g::state != g::stateCut)
        lockGameParameters();
}

// Choosing the current profile's row builds its tablecloth list; with no such row the
// list stays empty and the table keeps its tablecloth. The row is the first whose files
// are the current profile's, as New Profile compares names (ProfileName::placed).
void w_prefs::selectCurrentProfile()
{
    for (const QString& name : g::playerProfiles)
        ppm_profile->addRow(name);
    const int row = ProfileName::placed(g::playerProfile, g::playerProfiles).row;
    if (row >= 0)
        ppm_profile->setListIndex(row);
}

// The profile is locked with the rules, while the sound, volume, tablecloth, suggest and order
// controls stay editable during a game.
void w_prefs::lockGameParameters()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ef_15, ef_31, ef_15lower, ef_15upper, ef_31lower, ef_31upper, cb_random15,
             cb_random31, cb_swap, cb_flush, rb_novice, rb_expert, rb_godlike, pb_default,
             ppm_profile, bb_newProfile, bb_deleteProfile, ef_profile})
        w->setEnabled(false);
    // Cancel becomes the default, so pressing Return during a game stores nothing.
    setDefaultButton(pb_cancel);
    st_warning->show();
}

void w_prefs::populatePPMBackdrops(const QString& profile)
{
    Achievements store;
    // The list is emptied first, so choosing another profile replaces its rows instead of adding
    // to them.
    ppm_background->removeAllRows();
    store.loadAchievements(profile);
    const int earned = store.ii_achievementCount;
    // Row j is offered once the profile has earned j - 1 achievements, so rows 0 and 1
    // always are.
    for (int j = 0; j < int(Catalog::tablecloths.size()); ++j) {
        // The rows offered always form a prefix of the catalog, so a row's index is its catalog
        // index; for example, 3 achievements earned offer rows 0 to 4.
        if (j < 2 || earned >= j - 1)
            ppm_background->addRow(Catalog::tablecloths[std::size_t(j)].name);
    }
    const bool offered = g::tableBackdrop >= 0 && g::tableBackdrop < ppm_background->rowCount();
    // For example, a saved tablecloth 6 with only 5 rows offered selects row 0.
    ppm_background->setListIndex(offered ? g::tableBackdrop : 0);
}

void w_prefs::ppm_background_Change()
{
    // Only the table changes here; g::tableBackdrop waits for Save, and closing puts it back
    // otherwise.
    showBackdrop(ppm_background->listIndex());
}

// Any way of closing other than Save is Cancel: the table goes back to the saved
// tablecloth, which after Save is the one chosen.
void w_prefs::closing()
{
    // An empty list gives index -1, which also differs from the saved tablecloth, so the saved one
    // is shown again.
    if (ppm_background->listIndex() != g::tableBackdrop)
        showBackdrop(g::tableBackdrop);
    // The pegs are redrawn on every close, after Save as well as Cancel.
    redrawBoardPegs();
}
