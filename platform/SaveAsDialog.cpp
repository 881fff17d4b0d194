/*
 * Shows a Qt save dialog, or, once automate has been called, records the dialog and hands back the
 * next scripted answer instead. The automation flag is a plain static that outlives runs, while
 * the queue of answers and the list of shown dialogs live in a RunValue, which restartRunValues
 * empties.
 */
#include "platform/SaveAsDialog.h"

#include <QFileDialog>
#include <QStandardPaths>

#include <deque>

#include "platform/RunValue.h"
#include "platform/WindowLoss.h"

namespace {

// Once dialogs are automated they stay so for the process, as message boxes do.
bool& automated()
{
    static bool on = false;
    return on;
}

// The answers still to give and the dialogs shown, for the run.
struct Script {
    std::deque<QString> answers;
    std::vector<SaveAsDialog> shown;
};

Script& script()
{
    static RunValue<Script> s;
    return *s;
}

QString scriptedAnswer(const SaveAsDialog& dialog)
{
    Script& a = script();
    a.shown.push_back(dialog);
    // Running out of answers gives an empty text, which callers read as a cancel; the dialog is
    // still recorded first.
    if (a.answers.empty())
        return {};
    const QString answer = a.answers.front();
    a.answers.pop_front();
    return answer;
}

} // namespace

QString SaveAsDialog::ShowModal() const
{
    if (automated())
        return scriptedAnswer(*this);
    QFileDialog dialog(nullptr, Title, QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::Accept, ActionButtonCaption);
    dialog.selectFile(SuggestedFileName);
    WindowLoss::closeWhenLost(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void SaveAsDialog::automate(std::vector<QString> answers)
{
    automated() = true;
    // Replaces any answers still left rather than appending to them.
    script().answers.assign(answers.begin(), answers.end());
}

const std::vector<SaveAsDialog>& SaveAsDialog::shown()
{
    return script().shown;
}

void SaveAsDialog::clearShown()
{
    script().shown.clear();
}
