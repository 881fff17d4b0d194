/*
 * Holds the game's log lines and mirrors them into the progress window while it is open: opening
 * builds a new window filled with every line so far, and each added line goes to both.
 */
#include "extras/progressMonitor.h"

#include "app/Preferences.h"
#include "app/g.h"
#include "extras/scrollingListBox.h"
#include "extras/w_progress.h"

progressMonitor::progressMonitor() = default;

progressMonitor::~progressMonitor() = default;

void progressMonitor::ToggleProgressWindow()
{
    if (!isOpen) {
        iw_progress = std::make_unique<w_progress>();
        iw_progress->lb_gameProgress->AddRows(is_progression);
        isOpen = true;
        g::showProgress = true;
    } else {
        isOpen = false;
        iw_progress->close();
        g::showProgress = false;
    }
    g::SavePreferences();
}

void progressMonitor::AddProgression(const QString& line)
{
    const QString kept = sharedText(line);
    is_progression.append(kept);
    if (isOpen)
        iw_progress->lb_gameProgress->AddRow(kept);
}

void progressMonitor::clearProgress()
{
    is_progression.clear();
    texts.clear();
}

QString progressMonitor::sharedText(const QString& line)
{
    const auto known = texts.constFind(line);
    // A line not seen before is inserted, and the copy held by the set is returned, so later equal
    // lines share that text.
    return known != texts.cend() ? *known : *texts.insert(line);
}
