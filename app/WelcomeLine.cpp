/*
 * Builds the greeting cut prompt and recognises it by its first word.
 */
#include "app/WelcomeLine.h"

namespace {

const QString greeting = QStringLiteral("Welcome");

} // namespace

QString cutPrompt()
{
    return QStringLiteral("Cut for the crib on the new game.");
}

QString welcomeLine(const QString& profile)
{
    // For example, "Ann" gives "Welcome Ann!  Cut for the crib on the new game."
    return greeting + " " + profile + "!  " + cutPrompt();
}

bool isWelcomeLine(const QString& line)
{
    return line.startsWith(greeting);
}
