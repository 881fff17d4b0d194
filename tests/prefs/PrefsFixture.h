#pragma once

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/QueuedSound.h"
#include "app/g.h"
#include "platform/BackdropPane.h"
#include "platform/EditField.h"
#include "platform/MsgBox.h"
#include "prefs/w_prefs.h"
#include "table/w_main.h"
#include "tests/support/DataFiles.h"
#include "tests/support/FreshGlobals.h"
#include "tests/table/CompleteStore.h"

// A table to preview on, the settings at their first-start values for the profile "Ann",
// no game under way, and empty data folders.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testenv::resetGlobals();
        previousStore = CompleteStore::install();
        testenv::clearDataFiles();
        resetSettings();
        table = std::make_unique<w_main>();
        table->show();
    }

    void TearDown() override
    {
        delete prefs;
        table.reset();
        CompleteStore::restore(previousStore);
    }

    static void resetSettings()
    {
        g::restoreStartValues();
        g::opponentProfile = "The Professor";
        g::playerProfile = "Ann";
        g::playerProfiles = {"Ann"};
        g::state = g::stateCut;
        g::q = std::make_shared<QueuedSound>();
    }

    w_prefs& open()
    {
        prefs = new w_prefs(table.get());
        prefs->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(prefs));
        return *prefs;
    }

    // The tablecloth index that the table shows; -1 while it shows none.
    int shownTablecloth() const
    {
        const Picture shown = table->table()->backdrop();
        for (int i = 0; i < 8; ++i) {
            if (shown && shown == w_main::backdropPicture(i))
                return i;
        }
        return -1;
    }

    void forgetTablecloth() { table->table()->setBackdrop(nullptr); }

public:
    static void type(EditField* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Near the left edge, where a box or a radio button has its mark.
    static void click(QWidget* control)
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
    }

protected:
    std::shared_ptr<ResourceStore> previousStore;
    std::unique_ptr<w_main> table;
    QPointer<w_prefs> prefs;
};
