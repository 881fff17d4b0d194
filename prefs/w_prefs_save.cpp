#include "app/Preferences.h"
#include "prefs/w_prefs.h"

#include <QCheckBox>
#include <QSlider>

#include <algorithm>
#include <limits>

#include "app/QueuedSound.h"
#include "app/g.h"
#include "platform/EditField.h"
#include "platform/PopupMenu.h"
#include "platform/RadioGroup.h"
#include "records/w_record.h"

namespace {

int int32Of(double number)
{
    return static_cast<int>(std::clamp<double>(number, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

} // namespace

void w_prefs::pb_save_Action()
{
    for (EditField* f : {ef_31, ef_31lower, ef_31upper})
        pegFloor(f);
    storeRules();
    if (g::state == g::stateCribChoice || g::state == g::stateStarter || g::state == g::statePegging
        || g::state == g::stateClearCount)
        showSuggestButton(g::showSuggest);
    storeOpponentAndSound();
    storeProfiles();
    renameWelcomeLine();
    g::SavePreferences();
    close();
}

// A range typed the wrong way round is kept as typed: the draw takes the smaller bound
// first.
void w_prefs::storeRules()
{
    g::sumDesired15 = int32Of(fieldNumber(ef_15));
    g::sumDesired31 = int32Of(fieldNumber(ef_31));
    g::sumDesired15lower = int32Of(fieldNumber(ef_15lower));
    g::sumDesired31upper = int32Of(fieldNumber(ef_31upper));
    g::sumDesired15upper = int32Of(fieldNumber(ef_15upper));
    g::sumDesired31lower = int32Of(fieldNumber(ef_31lower));
    g::random15 = cb_random15->isChecked();
    g::random31 = cb_random31->isChecked();
    g::cardSwap = cb_swap->isChecked();
    g::pegFlushes = cb_flush->isChecked();
    // With no profile chosen no tablecloth is listed; the saved one stays.
    if (ppm_background->listIndex() >= 0)
        g::tableBackdrop = ppm_background->listIndex();
    g::sequence = cb_order->isChecked();
    g::showSuggest = cb_suggest->isChecked();
}

void w_prefs::storeOpponentAndSound()
{
    if (const int strength = opponent->chosen(); strength >= 0) {
        g::computerAbility = strength;
        g::opponentProfile = g::opponentNames[strength];
    }
    if (const int place = sound->chosen(); place >= 0)
        g::q->settings.soundStatus = soundLevels.highest - place;
    g::q->settings.volume = slider_volume->value();
}

// With no profile chosen the current one stays: the popup's empty text names no profile.
void w_prefs::storeProfiles()
{
    if (ppm_profile->listIndex() >= 0)
        g::playerProfile = ppm_profile->text();
    if (g::statsWindowOpen && g::statsWindow)
        g::statsWindow->RefreshStats();
    g::playerProfiles.clear();
    for (int i = 0; i < ppm_profile->rowCount(); ++i)
        g::playerProfiles.append(ppm_profile->rowText(i));
}

// Closing puts back the saved tablecloth (w_prefs::closing).
void w_prefs::pb_cancel_Action()
{
    close();
}
