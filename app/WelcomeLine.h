#pragma once

#include <QString>

// The line beside the crib that asks for the cut of a new game.
QString cutPrompt();

// Before the first cut of a session the cut prompt greets the player by name.
QString welcomeLine(const QString& profile);

// Whether the line still greets, so that a new profile can be greeted in its stead.
bool isWelcomeLine(const QString& line);
