/*
 * Each table test starts from fresh module g globals, an empty Catalog and the picture store that
 * store() returns. All of it is put back after the test, and the window is built only when
 * openTable() is called.
 */
#include "tests/table/PlainWindow.h"

#include "app/Catalog.h"
#include "table/bevelButtonImageWell.h"
#include "tests/support/FreshGlobals.h"
#include "tests/table/CompleteStore.h"

namespace gametest {

void PlainWindow::SetUp()
{
    testenv::resetGlobals();
    Catalog::releaseAll();
    // store() is virtual, so a fixture's own store is installed here; the store this replaces is
    // kept so that TearDown can put it back.
    previousStore = ResourceStore::install(store());
}

void PlainWindow::TearDown()
{
    // The window is destroyed before the earlier store is restored and the globals are reset.
    window.reset();
    CompleteStore::restore(previousStore);
    testenv::resetGlobals();
}

void PlainWindow::openTable()
{
    window = std::make_unique<w_main>();
}

std::vector<bool> PlainWindow::marks() const
{
    std::vector<bool> on;
    for (const bevelButtonImageWell* indicator : window->bb_player)
        on.push_back(indicator->value);
    return on;
}

std::shared_ptr<ResourceStore> PlainWindow::store()
{
    return std::make_shared<CompleteStore>();
}

} // namespace gametest
