#pragma once

#include <QString>

#include <vector>

// The two message boxes the game uses: a notice with one button, and a question with
// OK and Cancel. Tests answer them without showing a window and read what was asked.
namespace MsgBox {

enum class Icon { None, Note, Caution, Stop, Question };

struct Shown {
    QString text;
    QString title;
    Icon icon;
    bool question;
};

// True once the player has answered it (its button, Return, Escape, or the window closed),
// false when the end of the run closed it first.
bool notice(const QString& text, const QString& title = QString(), Icon icon = Icon::Note);

// True when the player pressed OK.
bool question(const QString& text, const QString& title, Icon icon = Icon::Question);

// From now on, for the rest of the process, no box is shown: each is recorded, and
// questions take the scripted answers in turn (OK once they run out). The answers left
// and the boxes recorded are values of the run: g::restoreStartValues empties them.
void automate(std::vector<bool> answers = {});
const std::vector<Shown>& shown();
void clearShown();

} // namespace MsgBox
