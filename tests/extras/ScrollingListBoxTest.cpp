/*
 * Tests how scrollingListBox adds rows, wraps them, keeps the newest row in view, lays out rows,
 * repaints and lets keys choose a row. The helpers at the top turn a row number into a model index
 * and check whether that row lies wholly within the viewport. Each test builds its own list, shows
 * it so layout and painting happen, fills it through AddRow or AddRows and then reads back
 * geometry, selection or pixels.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <random>

#include "extras/scrollingListBox.h"

namespace {

// Rows live in column 0 of the list's model.
QModelIndex rowIndex(const scrollingListBox& list, int row)
{
    return list.model()->index(row, 0);
}

// A row counts as in view only when its whole rectangle fits inside the viewport, so a row cut off
// at the bottom edge fails.
bool rowInView(const scrollingListBox& list, int row)
{
    return list.viewport()->rect().contains(list.visualRect(rowIndex(list, row)));
}

bool lastRowInView(const scrollingListBox& list)
{
    return rowInView(list, list.rowCount() - 1);
}

// The row stands within the list's width and is tall enough for every line of its text
// wrapped to that width in the list's font.
void expectShownWhole(const scrollingListBox& list, int row)
{
    const QRect rect = list.visualRect(rowIndex(list, row));
    EXPECT_LE(rect.right(), list.viewport()->width()) << row;
    // The height of 100000 leaves the height unbounded, so the text is wrapped only by the row's
    // width and the result gives the lines it needs.
    const QRect needed = QFontMetrics(list.font()).boundingRect(QRect(0, 0, rect.width(), 100000), Qt::TextWordWrap,
                                                                list.rowText(row));
    // A word too long to wrap would need more width than the row gives.
    EXPECT_LE(needed.width(), rect.width()) << row;
    EXPECT_GE(rect.height(), needed.height()) << "row " << row << " shows every line";
}

TEST(ScrollingListBox, NewRowComesIntoViewWhenScrolledUp)
{
    scrollingListBox list;
    list.resize(270, 120);
    list.show();
    // Fifty rows overflow a list 120 high, so after scrolling to the top the newest row starts out
    // of view and adding it must scroll back down.
    for (int i = 0; i < 50; ++i)
        list.AddRow(QStringLiteral("line %1").arg(i));
    list.scrollToTop();
    list.AddRow(QStringLiteral("newest"));
    EXPECT_EQ(list.rowCount(), 51);
    EXPECT_EQ(list.rowText(50), QStringLiteral("newest"));
    EXPECT_TRUE(lastRowInView(list));
}

TEST(ScrollingListBox, ShortListKeepsEveryRowInView)
{
    scrollingListBox list;
    list.resize(270, 280);
    list.show();
    list.AddRow(QStringLiteral("one"));
    list.AddRow(QStringLiteral("<b>two</b>"));
    EXPECT_EQ(list.rowText(1), QStringLiteral("<b>two</b>"));
    EXPECT_TRUE(rowInView(list, 0));
    EXPECT_TRUE(lastRowInView(list));
}

TEST(ScrollingListBox, LongRowsWrapWithinTheListOnceTheScrollBarShows)
{
    scrollingListBox list;
    list.resize(270, 120);
    list.show();
    const QString longRow = QStringLiteral("Bartholomew Featherstonehaugh makes a flush for 7 points.");
    for (int i = 0; i < 20; ++i)
        list.AddRow(longRow);
    // The scroll bar takes width from the viewport, so the wrap is checked at the narrowed width.
    ASSERT_TRUE(list.verticalScrollBar()->isVisible());
    // A step of 19 checks rows 0 and 19, the first and the last of the twenty.
    for (int i = 0; i < list.rowCount(); i += 19) {
        list.scrollTo(rowIndex(list, i));
        expectShownWhole(list, i);
        EXPECT_GE(list.visualRect(rowIndex(list, i)).height(), 2 * QFontMetrics(list.font()).height()) << "the row wraps";
    }
    EXPECT_TRUE(lastRowInView(list));
}

TEST(ScrollingListBox, ANewWidthOrTextSizeWrapsTheRowsAgainAndKeepsTheNewestInView)
{
    const struct Case {
        const char* name;
        int width;
        int pixelSize;
    } cases[] = {{"narrower", 150, 14}, {"wider", 400, 14}, {"larger text", 270, 30}, {"smaller text", 270, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scrollingListBox list;
        list.resize(270, 200);
        QFont text = list.font();
        // The starting size is set before the list shows, so each case changes from a known 14
        // pixels.
        text.setPixelSize(14);
        list.setFont(text);
        list.show();
        for (int i = 0; i < 40; ++i)
            list.AddRow(QStringLiteral("Row %1: Bartholomew makes a run of three for 3 points.").arg(i));

        list.resize(c.width, 200);
        text.setPixelSize(c.pixelSize);
        list.setFont(text);
        // Rewrapping and scrolling are allowed to finish in the event loop before the rows are
        // checked.
        QCoreApplication::processEvents();
        ASSERT_TRUE(lastRowInView(list));
        // Walks up from the newest row while rows stay wholly in view, checking each shown row.
        for (int row = list.rowCount() - 1; row >= 0 && rowInView(list, row); --row)
            expectShownWhole(list, row);
    }
}

// Counts sizeHint calls, which the view makes for each row it lays out. The counter is mutable
// because sizeHint is const.
class CountingDelegate : public QStyledItemDelegate {
public:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++laidOut;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int laidOut = 0;
};

// However long the list, adding rows lays out only those that come into view, so an
// evening's ten thousandth row costs what its first did.
TEST(ScrollingListBox, OnlyRowsThatComeIntoViewAreLaidOut)
{
    scrollingListBox list;
    CountingDelegate delegate;
    list.setItemDelegate(&delegate);
    list.resize(270, 280);
    list.show();
    QStringList evening;
    for (int i = 0; i < 10000; ++i)
        evening.append(QStringLiteral("Line %1 of the evening").arg(i));
    list.AddRows(evening);
    QCoreApplication::processEvents();
    // Of the ten thousand rows, fewer than a hundred may be measured.
    EXPECT_LT(delegate.laidOut, 100);
    ASSERT_TRUE(lastRowInView(list));

    delegate.laidOut = 0;
    list.AddRow(QStringLiteral("newest"));
    QCoreApplication::processEvents();
    EXPECT_LT(delegate.laidOut, 5);
    EXPECT_TRUE(lastRowInView(list));
    EXPECT_EQ(list.rowCount(), 10001);
}

// After each row added or scroll made, the screen shows what a fresh drawing of the list
// shows: the rows still in view moved as they should and the new ones drawn.
TEST(ScrollingListBox, TheScreenShowsEveryRowAsItIsAddedOrScrolledTo)
{
    scrollingListBox list;
    list.resize(270, 160);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Compares what the window system shows with a fresh rendering of the widget. Pending paints
    // run first, and the fresh image is converted to the grabbed format so equal pixels compare
    // equal.
    const auto screenIsUpToDate = [&list] {
        QCoreApplication::processEvents();
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(list.winId()).toImage();
        return screen == list.grab().toImage().convertToFormat(screen.format());
    };
    // A fixed seed gives the same row lengths on every run.
    std::mt19937 words(3);
    QScrollBar* bar = list.verticalScrollBar();
    for (int i = 0; i < 60; ++i) {
        QString text = QStringLiteral("Row %1").arg(i);
        // Zero to fifteen extra words, so some rows wrap and others fit on one line.
        for (int n = int(words() % 16); n > 0; --n)
            text += QStringLiteral(" word");
        if (i % 4 == 0)
            list.AddRows({text, text + QStringLiteral(" again")});
        else
            list.AddRow(text);
        ASSERT_TRUE(screenIsUpToDate()) << "row " << i << " added";
        // Scrolls back three steps at rows 9, 26 and 43, and to the top at rows 11, 34 and 57.
        if (i % 17 == 9 || i % 23 == 11) {
            bar->setValue(i % 17 == 9 ? bar->value() - 3 : 0);
            ASSERT_TRUE(screenIsUpToDate()) << "scrolled back at row " << i;
        }
    }
}

// Keys choose rows one at a time, as clicks do; with no row chosen, the first key
// chooses the first row.
TEST(ScrollingListBox, KeysChooseOneRowAtATime)
{
    scrollingListBox list;
    list.resize(270, 120);
    list.show();
    for (int i = 0; i < 30; ++i)
        list.AddRow(QStringLiteral("line %1").arg(i));
    // Gives the chosen row only when exactly one row is selected and it is also the current one.
    // Otherwise it gives -1.
    const auto chosen = [&list] {
        const QModelIndexList rows = list.selectionModel()->selectedRows();
        return rows.size() == 1 && rows.first() == list.currentIndex() ? rows.first().row() : -1;
    };
    const struct Step {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0},
                 {Qt::Key_End, 29}, {Qt::Key_Up, 28}, {Qt::Key_Home, 0}};
    for (const Step& step : steps) {
        QTest::keyClick(&list, step.key);
        EXPECT_EQ(chosen(), step.row) << QKeySequence(step.key).toString().toStdString();
        EXPECT_TRUE(rowInView(list, step.row));
    }

    // Page Down goes to the last row wholly in view, then a page on from there.
    int lastInView = 0;
    // Counts from row 0, which the Home key just left at the top of the view.
    while (rowInView(list, lastInView + 1))
        ++lastInView;
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_EQ(chosen(), lastInView);
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_GT(chosen(), lastInView);
    EXPECT_TRUE(rowInView(list, chosen()));
    QTest::keyClick(&list, Qt::Key_PageUp);
    EXPECT_EQ(chosen(), lastInView);
}

} // namespace
