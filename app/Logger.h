#pragma once

#include <QString>

// The program's diagnostic log: "Cribbage.log" in the user's logs folder, one dated
// line per call. The program holds one in g::mainLogger.
class Logger {
public:
    virtual ~Logger() = default;

    // Appends "[" short date " - " long time "] " message and a line feed. A log that
    // cannot be opened, or that is not a regular file, loses the line; the caller is
    // never told.
    virtual void Log(const QString& message);

    // The full path of the log file.
    static QString path();
};

// Logs through g::mainLogger once start-up has made it; before that the line is lost.
void mainLog(const QString& message);
