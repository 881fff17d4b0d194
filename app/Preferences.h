#pragma once

// The settings file, "Zandrel.xml" in the preferences folder: the rule, profile, display
// and log-window settings of module g and the sound settings of g::q.
namespace g {

// Reads the settings, once at start-up.
void LoadPreferences();
// Writes every setting.
void SavePreferences();

} // namespace g
