#include "platform/MsgBox.h"

#include <QApplication>
#include <QMessageBox>

#include <deque>

namespace MsgBox {

namespace {

struct Automation {
    bool on = false;
    std::deque<bool> answers;
    std::vector<Shown> shown;
};

Automation& automation()
{
    static Automation a;
    return a;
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
    Automation& a = automation();
    if (a.on) {
        a.shown.push_back({text, title, icon, isQuestion});
        if (!isQuestion || a.answers.empty())
            return true;
        const bool answer = a.answers.front();
        a.answers.pop_front();
        return answer;
    }
    QMessageBox box(toQt(icon), title.isEmpty() ? QApplication::applicationName() : title, text,
                    isQuestion ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

} // namespace

void notice(const QString& text, const QString& title, Icon icon)
{
    show(text, title, icon, false);
}

bool question(const QString& text, const QString& title, Icon icon)
{
    return show(text, title, icon, true);
}

void automate(std::vector<bool> answers)
{
    Automation& a = automation();
    a.on = true;
    a.answers.assign(answers.begin(), answers.end());
}

const std::vector<Shown>& shown()
{
    return automation().shown;
}

void clearShown()
{
    automation().shown.clear();
}

} // namespace MsgBox
