#include "platform/X11.h"

#include <gtest/gtest.h>

namespace {

// What the server holds of a window while openbox maximises it and takes the maximise
// back, on a 1920 x 1080 area: only a window at its own size under its own frame gives
// its frame. Openbox's frame is 1, 20, 1, 5 around the window's own size and 0, 19, 0, 0
// around a maximised one; taking a maximise back, it changes the state first.
TEST(WindowNow, GivesItsFrameOnlyAtItsOwnSize)
{
    const QSize area(1920, 1080);
    const QMargins own(1, 20, 1, 5);
    const QMargins maximised(0, 19, 0, 0);
    const struct {
        const char* moment;
        X11::WindowNow now;
        bool resizable;
        bool ownFrame;
    } cases[] = {
        {"at its own size", {false, {260, 270}, own}, true, true},
        {"maximised", {true, {1920, 1061}, maximised}, true, false},
        {"the state back, the frame and size still maximised", {false, {1920, 1061}, maximised}, true, false},
        {"the state back, the frame its own, the size still maximised", {false, {1920, 1061}, own}, true, false},
        {"maximised in the state as it comes, at its own size still", {true, {260, 270}, own}, true, false},
        {"stretched across, not down", {false, {1920, 270}, QMargins(0, 20, 0, 5)}, true, false},
        {"stretched down, not across", {false, {260, 1055}, own}, true, false},
        {"a pixel short of the area", {false, {1917, 1054}, own}, true, true},
        {"as large as the area, and of a size that cannot change", {false, {1918, 1055}, own}, false, true},
        {"no frame told yet", {false, {260, 270}, std::nullopt}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        EXPECT_EQ(c.now.standsAtItsOwn(area, c.resizable), c.ownFrame);
    }
}

} // namespace
