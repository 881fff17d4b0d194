#pragma once

#include "app/g.h"
#include "platform/ModalDialog.h"

class EditField;
class PopupMenu;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class RadioGroup;

// The preferences window: the rule variants, the opponent, the sound, the tablecloth, two
// display options and the player profiles. Each opening is a new window, filled from the
// settings in module g; nothing reaches g before Save, except that the chosen tablecloth
// shows on the table at once. While a game is under way the rules, the opponent and the
// profile are locked.
class w_prefs : public ModalDialog {
    Q_OBJECT
public:
    // Builds the window, fills it from the current settings and shows it without waiting.
    // The window deletes itself when it closes; nothing needs to hold it.
    explicit w_prefs(QWidget* parent = nullptr);
    ~w_prefs() override;

    // Lists the tablecloths that the profile has unlocked and selects the saved one when
    // the list reaches it, else the first.
    void populatePPMBackdrops(const QString& profile);

    // The controls, reachable by name as the window's own code reaches them.
    EditField* ef_15;
    EditField* ef_31;
    QPushButton* pb_save;
    QPushButton* pb_cancel;
    QCheckBox* cb_random15;
    QCheckBox* cb_random31;
    EditField* ef_15lower;
    EditField* ef_15upper;
    EditField* ef_31lower;
    EditField* ef_31upper;
    QPushButton* pb_default;
    QRadioButton* rb_novice;
    QRadioButton* rb_expert;
    QRadioButton* rb_godlike;
    QLabel* st_description;
    QLabel* st_warning;
    QCheckBox* cb_swap;
    QRadioButton* rb_soundfull;
    QRadioButton* rb_soundmin;
    QRadioButton* rb_soundoff;
    QSlider* slider_volume;
    PopupMenu* ppm_profile;
    EditField* ef_profile;
    QPushButton* bb_newProfile;
    QPushButton* bb_deleteProfile;
    QCheckBox* cb_flush;
    PopupMenu* ppm_background;
    QCheckBox* cb_suggest;
    QCheckBox* cb_order;
    QLabel* st_message;

    // The two radio groups: the opponent (strength 0, 1, 2) and the sound (full, minimal,
    // off, as they stand on the window).
    RadioGroup* opponent;
    RadioGroup* sound;

    // The sound levels the settings offer, a button for each, the highest level first.
    static constexpr g::Offered soundLevels = g::setting(&g::SoundSettings::soundStatus).offered;

protected:
    void closing() override;

private:
    // Layout and opening (w_prefs_layout.cpp).
    void buildControls();
    void bindControls();
    void connectHandlers();
    void openControls();
    void Event_Open();
    void selectCurrentProfile();
    void lockGameParameters();
    void ppm_background_Change();

    // Rules, opponent and display (w_prefs_rules.cpp).
    void numberField_TextChange();
    void pegFloor(EditField* field);
    static double fieldNumber(const EditField* field);
    void cb_random15_Action();
    void cb_random31_Action();
    void pb_default_Action();
    void opponent_Action(int strength);
    void cb_order_Action();

    // Save and Cancel (w_prefs_save.cpp).
    void pb_save_Action();
    void pb_cancel_Action();
    void storeRules();
    void storeOpponentAndSound();
    void storeProfiles();

    // Profiles (w_prefs_profiles.cpp).
    void ppm_profile_Change();
    void bb_newProfile_Action();
    void bb_deleteProfile_Action();

    // The main window (w_prefs_table.cpp).
    static void showBackdrop(int index);
    static void showSuggestButton(bool visible);
    static void renameWelcomeLine();
    static void redrawBoardPegs();
};
