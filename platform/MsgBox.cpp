#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>

#include <deque>

#include "platform/RunValue.h"
#include "platform/WindowLoss.h"

namespace MsgBox {

namespace {

// Once boxes are automated they stay so for the process: the program never automates
// them, the tests and tools do before anything runs.
bool& automated()
{
    static bool on = false;
    return on;
}

// The answers still to give and the boxes shown, for the run.
struct Script {
    std::deque<bool> answers;
    std::vector<Shown> shown;
};

Script& script()
{
    static RunValue<Script> s;
    return *s;
}

QMessageBox::Icon toQt(Icon icon)
{
    switch (icon) {
    case Icon::Note: return QMessageBox::Information;
    case Icon::Caution: return QMessageBox::Warning;
    case Icon::Stop: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

bool show(const QString& text, const QString& title, Icon icon, bool isQuestion)
{
    if (automated()) {
        Script& a = script();
        a.shown.push_back({text, title, icon, isQuestion});
        if (!isQuestion || a.answers.empty())
            return true;
        const bool answer = a.answers.front();
        a.answers.pop_front();
        return answer;
    }
    QMessageBox box(toQt(icon), title.isEmpty() ? QApplication::applicationName() : title, text,
                    isQuestion ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    WindowLoss::closeWhenLost(&box);
    return box.exec() == QMessageBox::Ok;
}

} // namespace

bool notice(const QString& text, const QString& title, Icon icon)
{
    return show(text, title, icon, false);
}

bool question(const QString& text, const QString& title, Icon icon)
{
    return show(text, title, icon, true);
}

void automate(std::vector<bool> answers)
{
    automated() = true;
    script().answers.assign(answers.begin(), answers.end());
}

const std::vector<Shown>& shown()
{
    return script().shown;
}

void clearShown()
{
    script().shown.clear();
}

} // namespace MsgBox
