#pragma once

#include <QString>

// The application object: the start-up's flag that the main window reads as it opens,
// the test of the system and the version. Its Open handler, Event_Open, builds objects of
// every layer, so the start-up declares it (main/Startup.h).
class Cribbage {
public:
    // Set after the start-up update offer on an older system, and by an end asked while
    // the program starts: the main window then closes itself as it opens (or as the
    // first-run name dialog closes), and the program ends.
    bool gb_doNotOpen = false;

    // True when this operating system is of the supported generation.
    bool checkVersion() const;
    // The rule behind it: the second dot-separated field of the version text, read as a
    // leading number (0 when there is none), is greater than 4.
    static bool checkVersion(const QString& versionText);

    // The application's long version text.
    QString LongVersion() const;
};

// The one application object, made on the first call. It is a value of the run (a
// RunValue): g::restoreStartValues drops it, and the next call makes it afresh.
Cribbage* App();
// Drops the application object (at exit, and between tests).
void releaseApp();
