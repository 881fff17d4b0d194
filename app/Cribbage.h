#pragma once

#include <QString>

// The application object: it creates the shared objects of module g and loads the
// settings before the main window opens, and decides whether this system is supported.
class Cribbage {
public:
    // Set after the start-up update offer on an older system: the main window then closes
    // itself as it opens, and the program ends.
    bool gb_doNotOpen = false;

    // Creates the shared objects of module g, loads the settings and tests the system.
    // It builds objects of every layer, so it lives with the start-up (main/Startup.cpp).
    void Event_Open();
    // True when this operating system is of the supported generation.
    bool checkVersion() const;
    // The rule behind it: the second dot-separated field of the version text, read as a
    // leading number (0 when there is none), is greater than 4.
    static bool checkVersion(const QString& versionText);

    // The application's long version text.
    QString LongVersion() const;

private:
    void offerOlderSystemBuild();
};

// The one application object, made on the first call.
Cribbage* App();
// Drops the application object (at exit, and between tests).
void releaseApp();
