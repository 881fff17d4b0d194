#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ResourceStore.h"
#include "table/w_main.h"

namespace gametest {

// A window of the table without a game: module g at its start values and a picture store
// that has every picture, each put back after the test. SetUp opens no window, so that a
// fixture sets what the window reads first and then calls openTable().
class PlainWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A main window built on module g as it stands, without Reset.
    void openTable();
    // The store the test draws its pictures from; a CompleteStore unless a fixture draws
    // its own.
    virtual std::shared_ptr<ResourceStore> store();
    // The six indicators, whether each is on.
    std::vector<bool> marks() const;

    std::unique_ptr<w_main> window;

private:
    std::shared_ptr<ResourceStore> previousStore;
};

} // namespace gametest
