#pragma once

#include <QSet>
#include <QStringList>

#include <memory>

class w_progress;

// The play-by-play log: every line the game reports since the program started, and
// the "Game Progress" window that shows them. The program holds one, g::progressionControl.
class progressMonitor {
public:
    progressMonitor();
    virtual ~progressMonitor();

    // The window of the last opening; it stays until the next opening replaces it.
    std::unique_ptr<w_progress> iw_progress;
    // Every line since start-up, oldest first; kept in memory only.
    QStringList is_progression;
    bool isOpen = false;

    // Opens the window filled with every line so far, or closes it; either way the choice
    // goes to g::showProgress and the settings are saved.
    virtual void ToggleProgressWindow();
    virtual void AddProgression(const QString& line);
    // Empties the lines; an open window keeps its rows. Nothing in the program calls it yet.
    virtual void clearProgress();

private:
    // An evening repeats a few hundred lines ("... takes a point for a Go.") tens of
    // thousands of times; each kept line shares the text of its first equal, so the log
    // grows by a list entry per line rather than by a copy of its text.
    QString sharedText(const QString& line);
    QSet<QString> texts;
};
