#pragma once

#include <QStringList>

#include "tests/support/FileBytes.h"

// Helpers for tests of the data files, which live in the temporary home.
namespace testenv {

// Empties the preferences and logs folders, clears the recorded message boxes, makes
// the run's first failed save of results untold again and gives g::mainLogger a fresh
// log.
void clearDataFiles();

// The messages of the log's lines, without their date frame.
QStringList logMessages();

// The texts of the message boxes recorded since they were last cleared.
QStringList noticesShown();

} // namespace testenv
