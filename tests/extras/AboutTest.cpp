/*
 * Builds the about box and checks that it is visible at construction. It also checks the title,
 * size and texts, the version line built from the build's version macro, and that the default
 * close button hides or deletes the box.
 */
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/Cribbage.h"
#include "extras/w_about.h"
#include "platform/StaticText.h"

TEST(AboutBox, ShowsTheNameTheBuildsVersionAndWhereToWrite)
{
    // QPointer turns null if the box deletes itself, so the final check holds whether closing
    // hides the box or destroys it.
    QPointer<w_about> box = new w_about;
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "About Zandrel!");
    EXPECT_EQ(box->size(), QSize(325, 235));
    EXPECT_EQ(box->StaticText1->text(), "Zandrel!");
    EXPECT_EQ(box->st_version->text(), "Version " ZANDREL_VERSION);
    EXPECT_EQ(box->StaticText6->text(), "Send bug reports and enhancement ideas to:");
    EXPECT_TRUE(box->StaticText7->text().endsWith(".example"));
    EXPECT_TRUE(box->pb_close->isDefault());

    box->pb_close->click();
    EXPECT_TRUE(box.isNull() || !box->isVisible());
}
