/*
 * Tests that the preferences window's Save carries each change into the globals and into the
 * settings file, and that Cancel leaves both alone. Each test opens a w_prefs over the fixture's
 * table, acts on its controls with the fixture's type and click, and reads the g:: globals
 * afterwards. The saveCases table drives one loop: apply a change, click Save, check the global,
 * overwrite the globals, reload the file, and check again. The other tests cover number fields
 * that Save needs, the pegging floor, controls that turn on or off together, messages tied to
 * g::state, and values from an older settings file.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <functional>

#include "app/Preferences.h"
#include "platform/PopupMenu.h"
#include "platform/RadioGroup.h"
#include "platform/Folders.h"
#include "platform/StaticText.h"
#include "tests/prefs/PrefsFixture.h"

namespace {

using PrefsSaveTest = PrefsTest;

// One row of saveCases: change labels the SCOPED_TRACE, apply acts on a freshly opened window,
// setting reads the global Save should set, and expected must hold both after Save and after
// reloading the file.
struct SaveCase {
    const char* change;
    std::function<void(w_prefs&)> apply;
    std::function<int()> setting;
    int expected;
};

// Each change made in the window, and the setting that Save then holds and writes.
const SaveCase saveCases[] = {
    {"fifteen 5", [](w_prefs& w) { PrefsTest::type(w.ef_15, "5"); },
     [] { return g::sumDesired15; }, 5},
    {"fifteen 0", [](w_prefs& w) { PrefsTest::type(w.ef_15, "0"); },
     [] { return g::sumDesired15; }, 0},
    {"pegging 5 is floored", [](w_prefs& w) { PrefsTest::type(w.ef_31, "5"); },
     [] { return g::sumDesired31; }, 10},
    {"pegging 40", [](w_prefs& w) { PrefsTest::type(w.ef_31, "40"); },
     [] { return g::sumDesired31; }, 40},
    {"pegging lower 3 still focused", [](w_prefs& w) {
         // The range fields take typing only while the randomize box is ticked; setChecked ticks
         // it without a click.
         w.cb_random31->setChecked(true);
         // The typed 3 is saved as 10, so the pegging floor of 10 holds for the range bounds as
         // well as for the single target.
         PrefsTest::type(w.ef_31lower, "3");
     },
     [] { return g::sumDesired31lower; }, 10},
    {"pegging upper 9", [](w_prefs& w) {
         w.cb_random31->setChecked(true);
         PrefsTest::type(w.ef_31upper, "9");
     },
     [] { return g::sumDesired31upper; }, 10},
    {"reversed range, lower", [](w_prefs& w) {
         // Lower 20 above upper 12: the two cases below show that Save stores both as typed,
         // neither swapped nor clamped.
         w.cb_random15->setChecked(true);
         PrefsTest::type(w.ef_15lower, "20");
         PrefsTest::type(w.ef_15upper, "12");
     }, [] { return g::sumDesired15lower; }, 20},
    {"reversed range, upper", [](w_prefs& w) {
         w.cb_random15->setChecked(true);
         PrefsTest::type(w.ef_15lower, "20");
         PrefsTest::type(w.ef_15upper, "12");
     }, [] { return g::sumDesired15upper; }, 12},
    {"random fifteen", [](w_prefs& w) { PrefsTest::click(w.cb_random15); },
     [] { return int(g::random15); }, 1},
    {"random thirty-one", [](w_prefs& w) { PrefsTest::click(w.cb_random31); },
     [] { return int(g::random31); }, 1},
    {"swap", [](w_prefs& w) { PrefsTest::click(w.cb_swap); },
     [] { return int(g::cardSwap); }, 1},
    {"pegging flushes", [](w_prefs& w) { PrefsTest::click(w.cb_flush); },
     [] { return int(g::pegFlushes); }, 1},
    {"God", [](w_prefs& w) { PrefsTest::click(w.rb_godlike); },
     [] { return g::computerAbility; }, 2},
    {"Novice Nelly", [](w_prefs& w) { PrefsTest::click(w.rb_novice); },
     [] { return g::computerAbility; }, 0},
    {"sound off", [](w_prefs& w) { PrefsTest::click(w.rb_soundoff); },
     [] { return g::q->settings.soundStatus; }, 0},
    {"sound minimal", [](w_prefs& w) { PrefsTest::click(w.rb_soundmin); },
     [] { return g::q->settings.soundStatus; }, 1},
    {"volume", [](w_prefs& w) { w.slider_volume->setValue(73); },
     [] { return g::q->settings.volume; }, 73},
    {"tablecloth", [](w_prefs& w) { w.ppm_background->setListIndex(1); },
     [] { return g::tableBackdrop; }, 1},
    {"sorted hand", [](w_prefs& w) { PrefsTest::click(w.cb_order); },
     [] { return int(g::sequence); }, 1},
    {"suggest button", [](w_prefs& w) { PrefsTest::click(w.cb_suggest); },
     [] { return int(g::showSuggest); }, 1},
    {"defaults", [](w_prefs& w) {
         // Defaults undoes the godlike choice: the saved ability is 1, where God saves 2 and
         // Novice Nelly 0.
         PrefsTest::type(w.ef_15, "9");
         PrefsTest::click(w.rb_godlike);
         PrefsTest::click(w.pb_default);
     }, [] { return g::computerAbility; }, 1},
};

// Values that no case saves, so that a reload shows what the file holds.
void clobberSettings()
{
    // Each flag case expects 1, so false here makes a reload that skips a flag fail; -99 does the
    // same for the numbers.
    g::sumDesired15 = g::sumDesired31 = g::sumDesired15lower = g::sumDesired15upper = -99;
    g::sumDesired31lower = g::sumDesired31upper = g::computerAbility = g::tableBackdrop = -99;
    g::random15 = g::random31 = g::cardSwap = g::pegFlushes = g::sequence = g::showSuggest = false;
}

TEST_F(PrefsSaveTest, SaveCarriesEachChangeIntoTheGameAndTheSettingsFile)
{
    // Each case starts from first-start settings and a new window, so changes from earlier cases
    // do not pile up.
    for (const SaveCase& c : saveCases) {
        SCOPED_TRACE(c.change);
        resetSettings();
        w_prefs& w = open();
        c.apply(w);
        // ASSERT ends the case when its change leaves Save disabled, as an emptied number field
        // does.
        ASSERT_TRUE(w.pb_save->isEnabled());
        click(w.pb_save);
        EXPECT_EQ(c.setting(), c.expected) << "in the game";
        clobberSettings();
        // LoadPreferences reads back the file that Save wrote, so this second check proves the
        // value reached the disk.
        g::LoadPreferences();
        EXPECT_EQ(c.setting(), c.expected) << "in the settings file";
    }
}

TEST_F(PrefsSaveTest, SaveNamesTheChosenOpponent)
{
    // open() returns the window and also stores it in prefs, so the next click goes to the same
    // window.
    click(open().rb_godlike);
    click(prefs->pb_save);
    // Save names the opponent after the ability chosen: strengthGod gives "God".
    EXPECT_EQ(g::computerAbility, g::strengthGod);
    EXPECT_EQ(g::opponentProfile, "God");
}

TEST_F(PrefsSaveTest, CancelStoresNothing)
{
    // After changes to ability, defaults, sound and a field, Cancel leaves every global at its
    // reset value: The Professor, soundStatus 2 and fifteen 15. No settings file appears in the
    // folder that SetUp emptied.
    w_prefs& w = open();
    click(w.rb_godlike);
    click(w.pb_default);
    click(w.rb_soundoff);
    type(w.ef_15, "9");
    click(w.pb_cancel);
    EXPECT_EQ(g::computerAbility, g::strengthProfessor);
    EXPECT_EQ(g::opponentProfile, "The Professor");
    EXPECT_EQ(g::q->settings.soundStatus, 2);
    EXPECT_EQ(g::sumDesired15, 15);
    EXPECT_FALSE(QFile::exists(Folders::preferencesFolder() + "/Zandrel.xml"));
}

TEST_F(PrefsSaveTest, SaveNeedsEveryNumberField)
{
    w_prefs& w = open();
    // Enabling each field first lets the range fields take typing with their boxes unticked. An
    // empty field disables Save and a number enables it again. The old text is put back, so each
    // field is tested alone.
    for (EditField* f : {w.ef_15, w.ef_31, w.ef_15lower, w.ef_15upper, w.ef_31lower, w.ef_31upper}) {
        SCOPED_TRACE(f->objectName().toStdString());
        const QString kept = f->text();
        f->setEnabled(true);
        type(f, "");
        EXPECT_FALSE(w.pb_save->isEnabled());
        type(f, "7");
        EXPECT_TRUE(w.pb_save->isEnabled());
        f->setText(kept);
    }
    // Defaults refills the emptied field with 15, and that alone enables Save again.
    type(w.ef_15, "");
    click(w.pb_default);
    EXPECT_EQ(w.ef_15->text(), "15");
    EXPECT_TRUE(w.pb_save->isEnabled());
}

TEST_F(PrefsSaveTest, PeggingFieldsAreFlooredWhenTheyLoseTheFocus)
{
    w_prefs& w = open();
    // Losing the focus raises the pegging target to at least 10: 5 becomes 10, while 10 and 40
    // stay. The fifteen field has no floor, so its 5 stays.
    const std::pair<const char*, const char*> cases[] = {{"5", "10"}, {"10", "10"}, {"40", "40"}};
    for (const auto& [typed, kept] : cases) {
        type(w.ef_31, typed);
        w.ef_15->setFocus();
        EXPECT_EQ(w.ef_31->text(), kept);
    }
    type(w.ef_15, "5");
    w.ef_31->setFocus();
    EXPECT_EQ(w.ef_15->text(), "5");
}

// The field loses the focus while the window is torn down; flooring it then would run a
// handler of a window that is already half gone.
TEST_F(PrefsSaveTest, NoHandlerRunsWhileTheWindowIsDestroyed)
{
    // A pointer to member picks each pegging field in turn; random31 is ticked for the two range
    // bounds so that typing reaches them.
    for (EditField* w_prefs::*field : {&w_prefs::ef_31, &w_prefs::ef_31lower, &w_prefs::ef_31upper}) {
        w_prefs& w = open();
        w.cb_random31->setChecked(field != &w_prefs::ef_31);
        type(w.*field, "5");
        QStringList texts;
        // The connection is made after typing, so only changes made during deletion are recorded;
        // a floored 5 would record "10".
        QObject::connect(w.*field, &QLineEdit::textChanged, [&texts](const QString& t) { texts.append(t); });
        // Deleting through the QPointer also nulls it, so the next open() and TearDown's delete
        // start clean.
        delete prefs;
        EXPECT_TRUE(texts.isEmpty()) << texts.join(",").toStdString();
    }
}

TEST_F(PrefsSaveTest, RandomizeBoxesSwapTargetForRangeAndDefaultsTurnThemOff)
{
    // Ticking random15 swaps the single target for the range fields, and unticking swaps them
    // back.
    w_prefs& w = open();
    click(w.cb_random15);
    EXPECT_FALSE(w.ef_15->isEnabled());
    EXPECT_TRUE(w.ef_15lower->isEnabled() && w.ef_15upper->isEnabled());
    click(w.cb_random15);
    EXPECT_TRUE(w.ef_15->isEnabled());
    EXPECT_FALSE(w.ef_15lower->isEnabled() || w.ef_15upper->isEnabled());

    click(w.cb_random31);
    type(w.ef_31lower, "28");
    // Defaults unticks random31 and enables ef_31 again, but leaves the range text 28 as typed. It
    // also picks The Professor (rb_expert) and shows his description.
    click(w.pb_default);
    EXPECT_FALSE(w.cb_random31->isChecked());
    EXPECT_TRUE(w.ef_31->isEnabled());
    EXPECT_FALSE(w.ef_31lower->isEnabled());
    EXPECT_EQ(w.ef_31lower->text(), "28");
    EXPECT_TRUE(w.rb_expert->isChecked());
    EXPECT_TRUE(w.st_description->text().startsWith("The Professor puts"));
}

TEST_F(PrefsSaveTest, OrderBoxMessageFollowsTheGameState)
{
    // Ticking the box shows the message only while a hand is under way (pegging, clear count, crib
    // choice, starter) and hands are not yet sorted. With sequence already true, or in cut, show
    // or swap choice, it stays hidden, yet its text is set in every case.
    const struct {
        int state;
        bool sequence;
        bool shownWhenTicked;
    } cases[] = {{g::statePegging, false, true},   {g::stateClearCount, false, true},
                 {g::stateCribChoice, false, true}, {g::stateStarter, false, true},
                 {g::stateCribChoice, true, false}, {g::stateCut, false, false},
                 {g::stateShow, false, false},      {g::stateSwapChoice, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        g::state = c.state;
        g::sequence = c.sequence;
        w_prefs& w = open();
        // Unticking first makes the click below always tick, whatever g::sequence put in the box.
        w.cb_order->setChecked(false);
        EXPECT_FALSE(w.st_message->isVisible());
        click(w.cb_order);
        EXPECT_EQ(w.st_message->isVisible(), c.shownWhenTicked);
        EXPECT_EQ(w.st_message->text(), "After the current hand, hands will be organized sequentially.");
        click(w.cb_order);
        EXPECT_FALSE(w.st_message->isVisible());
        // g::state and g::sequence are set before each open, so every window is built under its
        // own case's state.
        delete prefs;
    }
}

TEST_F(PrefsSaveTest, WhileLockedSaveKeepsTheRulesButFloorsThePeggingCount)
{
    // During pegging the rules stay locked: the Novice ability survives Save, yet sound, volume
    // and the suggest box are stored, and the pegging target 5 is still raised to 10.
    g::state = g::statePegging;
    g::sumDesired31 = 5;
    g::computerAbility = g::strengthNovice;
    w_prefs& w = open();
    click(w.rb_soundoff);
    w.slider_volume->setValue(20);
    click(w.cb_suggest);
    click(w.pb_save);
    EXPECT_EQ(g::sumDesired31, 10);
    EXPECT_EQ(g::computerAbility, g::strengthNovice);
    EXPECT_EQ(g::q->settings.soundStatus, 0);
    EXPECT_EQ(g::q->settings.volume, 20);
    EXPECT_TRUE(g::showSuggest);
}

TEST_F(PrefsSaveTest, SuggestButtonFollowsSaveOnlyWhileAHandIsInPlay)
{
    // The loop walks the states from stateCut to stateSwapChoice as consecutive ints. With
    // showSuggest off, Save hides the help button during a hand and leaves it shown otherwise.
    for (int state = g::stateCut; state <= g::stateSwapChoice; ++state) {
        SCOPED_TRACE(state);
        g::state = state;
        g::showSuggest = false;
        table->setPBHelpVisible(true);
        w_prefs& w = open();
        click(w.pb_save);
        const bool handInPlay = state == g::stateCribChoice || state == g::stateStarter
            || state == g::statePegging || state == g::stateClearCount;
        EXPECT_EQ(table->m_help()->isVisible(), !handInPlay);
    }
}

TEST_F(PrefsSaveTest, WelcomeLineNamesTheProfileSavedBeforeTheFirstCut)
{
    // Saving Bo rewrites the crib line only in stateCut and only when it holds the welcome text.
    // "You won!" stays, and so does Ann's welcome in crib choice.
    const struct {
        int state;
        const char* before;
        const char* after;
    } cases[] = {
        {g::stateCut, "Welcome Ann!  Cut for the crib on the new game.",
         "Welcome Bo!  Cut for the crib on the new game."},
        {g::stateCut, "You won!", "You won!"},
        {g::stateCribChoice, "Welcome Ann!  Cut for the crib on the new game.",
         "Welcome Ann!  Cut for the crib on the new game."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        resetSettings();
        g::state = c.state;
        g::playerProfiles = {"Ann", "Bo"};
        table->st_crib->setText(c.before);
        open().ppm_profile->setListIndex(1);
        click(prefs->pb_save);
        EXPECT_EQ(table->st_crib->text(), c.after);
    }
}

// An older settings file may hold a sound level, a volume and a tablecloth that no control
// of the window stores. No sound button is chosen and Save keeps the level; the slider
// shows the volume by its own rule and Save stores what it shows; a tablecloth that names
// no row previews and stores the first.
TEST_F(PrefsSaveTest, AnOlderFilesValuesOutsideTheControlsAreShownAndSavedByTheirRules)
{
    const QString file = Folders::preferencesFolder() + "/Zandrel.xml";
    // The file holds a soundStatus of -1 that no sound button stands for, a volume of 150 and a
    // tableBackdrop of 9 that names no row.
    testenv::writeBytes(file, "<root><soundStatus>-1</soundStatus><soundVolume>150</soundVolume>"
                              "<tableBackdrop>9</tableBackdrop><profile>Ann</profile>"
                              "<profiles><profile0/>Ann</profiles></root>");
    g::LoadPreferences();
    w_prefs& w = open();
    // chosen() returns -1 when no sound button is checked.
    EXPECT_EQ(w.sound->chosen(), -1);
    EXPECT_EQ(w.slider_volume->value(), 100);
    EXPECT_EQ(w.ppm_background->listIndex(), 0);
    EXPECT_EQ(shownTablecloth(), 0);
    // Save keeps the level -1 as read, stores the slider's 100 and the first tablecloth, and the
    // file written still holds -1.
    click(w.pb_save);
    EXPECT_EQ(g::q->settings.soundStatus, -1);
    EXPECT_EQ(g::q->settings.volume, 100);
    EXPECT_EQ(g::tableBackdrop, 0);
    EXPECT_TRUE(testenv::readBytes(file).contains("<soundStatus>-1</soundStatus>"));
}

} // namespace
