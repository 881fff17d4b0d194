#pragma once

#include <memory>

#include "platform/ModalDialog.h"

class Achievements;
class QLabel;
class QPushButton;
class achievementCheckBox;

// The achievements window: the current profile's achievements as a column of boxes, and
// the announcement of one that has just fired, which unlocks the next tablecloth.
class w_achievements : public ModalDialog {
    Q_OBJECT
public:
    explicit w_achievements(QWidget* parent = nullptr);
    ~w_achievements() override;

    // Opens a window that announces an achievement just recorded in the store; the
    // store's trigger calls it.
    static void announce(const QString& id, Achievements& store, bool isNew);

    void newAchievement(const QString& id, const Achievements& store, bool isNew);
    void setCheckBoxes();

    achievementCheckBox* box(const QString& id) const;
    // The id of the achievement this window announces; empty when opened from the menu.
    QString announced;
    QLabel* st_message = nullptr;
    QPushButton* pb_close = nullptr;

protected:
    void closing() override;

private:
    void Event_Open();
    void pb_close_Action();

    std::unique_ptr<Achievements> ia;
    std::vector<achievementCheckBox*> boxes;
};
