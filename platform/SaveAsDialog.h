#pragma once

#include <QString>

#include <vector>

// The save dialog: the player picks where a file goes. Tests answer it without a window
// and read what each dialog proposed.
class SaveAsDialog {
public:
    QString ActionButtonCaption;
    QString Title;
    QString SuggestedFileName;

    // The chosen file's absolute path, or an empty text when the player cancelled.
    QString ShowModal() const;

    // From now on, for the rest of the process, no dialog is shown: each is recorded and
    // takes the scripted answers in turn (an empty answer cancels, as does running out of
    // answers). The answers left and the dialogs recorded are values of the run, as the
    // message boxes' are.
    static void automate(std::vector<QString> answers = {});
    static const std::vector<SaveAsDialog>& shown();
    static void clearShown();
};
