#include "platform/SaveAsDialog.h"

#include <QFileDialog>
#include <QStandardPaths>

#include <deque>

namespace {

struct Automation {
    bool on = false;
    std::deque<QString> answers;
    std::vector<SaveAsDialog> shown;
};

Automation& automation()
{
    static Automation a;
    return a;
}

QString scriptedAnswer(const SaveAsDialog& dialog)
{
    Automation& a = automation();
    a.shown.push_back(dialog);
    if (a.answers.empty())
        return {};
    const QString answer = a.answers.front();
    a.answers.pop_front();
    return answer;
}

} // namespace

QString SaveAsDialog::ShowModal() const
{
    if (automation().on)
        return scriptedAnswer(*this);
    QFileDialog dialog(nullptr, Title, QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setLabelText(QFileDialog::Accept, ActionButtonCaption);
    dialog.selectFile(SuggestedFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void SaveAsDialog::automate(std::vector<QString> answers)
{
    Automation& a = automation();
    a.on = true;
    a.answers.assign(answers.begin(), answers.end());
}

const std::vector<SaveAsDialog>& SaveAsDialog::shown()
{
    return automation().shown;
}

void SaveAsDialog::clearShown()
{
    automation().shown.clear();
}
