#pragma once

// What a headless run of whole games needs besides the player: no sound, and the
// achievement announcements taken down after each game so that none pile up.

#include <QApplication>

#include "app/QueuedSound.h"
#include "extras/w_achievements.h"

namespace headless {

// Nothing to hear in a headless run.
class Silence : public QueuedSound {
public:
    void Stack(Sound, int) override {}
    void Play(Sound, int) override {}
};

inline void closeAnnouncements()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<w_achievements*>(widget))
            delete widget;
    }
}

} // namespace headless
