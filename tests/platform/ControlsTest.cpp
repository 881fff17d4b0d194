/*
 * Checks the platform controls against real Qt widgets and events: a popup menu, a radio group, an
 * edit field and a modal dialog. Most tests count a control's signals with a QSignalSpy, to show
 * that it fires when its value truly changes, whether code or the player changed it, and not
 * otherwise. The edit field and dialog tests show their window and wait until it is active before
 * sending keys, so that the keys reach the focused widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>

#include "platform/EditField.h"
#include "platform/ModalDialog.h"
#include "platform/PopupMenu.h"
#include "platform/RadioGroup.h"
#include "tests/support/WindowSystem.h"

TEST(PopupMenu, AddingRowsChoosesNoneAndChangeFiresOnlyOnRealChanges)
{
    PopupMenu menu;
    QSignalSpy changes(&menu, &PopupMenu::Change);
    menu.addRow("a");
    menu.addRow("b");
    // Adding rows chooses nothing: the index stays -1 and the text stays empty.
    EXPECT_EQ(menu.listIndex(), -1);
    EXPECT_EQ(menu.text(), "");
    EXPECT_EQ(changes.count(), 0);

    menu.setListIndex(1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(menu.text(), "b");
    // Choosing the row already chosen is no change, so the count stays 1.
    menu.setListIndex(1);
    EXPECT_EQ(changes.count(), 1);
    menu.addRow("c");
    EXPECT_EQ(menu.listIndex(), 1);
    EXPECT_EQ(changes.count(), 1);
}

// Closed, the menu shows its chosen row as a plain menu would, a row too long for the
// field that shows it cut short with "…" rather than mid-letter at the field's edge.
TEST(PopupMenu, AChosenRowTooLongForTheClosedMenuEndsWithAnEllipsis)
{
    const QString longName = QStringLiteral("Bartholomew Montgomery-Smythe, the Elder");
    for (const QString& row : {QStringLiteral("Ann"), longName}) {
        SCOPED_TRACE(row.toStdString());
        PopupMenu menu;
        menu.resize(122, 20);
        menu.addRow(row);
        menu.setListIndex(0);
        QStyleOptionComboBox option;
        option.initFrom(&menu);
        const QRect field = menu.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, &menu);
        const QString expected = menu.fontMetrics().elidedText(row, Qt::ElideRight, field.width());
        // Only the long name is elided, while "Ann" fits whole, so both paths are checked.
        EXPECT_EQ(expected.endsWith(QChar(0x2026)), row == longName);
        QComboBox plain;
        plain.resize(menu.size());
        plain.addItem(expected);
        // The closed menu must paint pixel for pixel like a plain QComboBox of the same size
        // holding the already elided text.
        EXPECT_EQ(menu.grab().toImage(), plain.grab().toImage());
    }
}

TEST(PopupMenu, RemovingRowsKeepsTheChosenRowOrLeavesNoneWithoutChange)
{
    PopupMenu menu;
    for (const char* row : {"a", "b", "c"})
        menu.addRow(row);
    menu.setListIndex(1);
    QSignalSpy changes(&menu, &PopupMenu::Change);

    // Removing row 0 while "b" is chosen shifts its index from 1 to 0; the chosen row is the same,
    // so no Change fires.
    menu.removeRow(0);
    EXPECT_EQ(menu.listIndex(), 0);
    EXPECT_EQ(menu.text(), "b");
    // Removing the chosen row itself leaves none chosen, still without Change.
    menu.removeRow(0);
    EXPECT_EQ(menu.listIndex(), -1);
    EXPECT_EQ(menu.rowCount(), 1);
    EXPECT_EQ(changes.count(), 0);

    menu.setListIndex(0);
    // Emptying the menu while a row is chosen does fire Change, the first one counted.
    menu.removeAllRows();
    EXPECT_EQ(menu.listIndex(), -1);
    EXPECT_EQ(changes.count(), 1);
    menu.addRow("d");
    menu.setListIndex(0);
    EXPECT_EQ(changes.count(), 2) << "choosing row 0 again after a refill is a change";
}

TEST(PopupMenu, ThePlayersChoiceFiresChange)
{
    PopupMenu menu;
    menu.addRow("a");
    menu.addRow("b");
    QSignalSpy changes(&menu, &PopupMenu::Change);
    menu.setFocus();
    // With no row chosen, Down moves to row 0.
    QTest::keyClick(&menu, Qt::Key_Down);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(menu.listIndex(), 0);
}

TEST(RadioGroup, TwoGroupsOnOneWindowStayApartAndMayHaveNoneChosen)
{
    QWidget window;
    RadioGroup first, second;
    // The four buttons are siblings under one window; the groups, not their parent, must keep a
    // and b apart from c and d.
    QRadioButton a(&window), b(&window), c(&window), d(&window);
    first.add(&a);
    first.add(&b);
    second.add(&c);
    second.add(&d);
    // Only the first group is spied, so second.choose(0) must not show up here.
    QSignalSpy actions(&first, &RadioGroup::Action);
    EXPECT_EQ(first.chosen(), -1);

    first.choose(1);
    second.choose(0);
    EXPECT_EQ(first.chosen(), 1);
    EXPECT_EQ(second.chosen(), 0);
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.at(0).at(0).toInt(), 1);

    window.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(actions.count(), 1) << "clicking the chosen button again is no change";
    QTest::mouseClick(&a, Qt::LeftButton);
    EXPECT_EQ(actions.count(), 2);
    EXPECT_EQ(first.chosen(), 0);

    first.choose(-1);
    EXPECT_EQ(first.chosen(), -1);
    EXPECT_EQ(second.chosen(), 0);
}

TEST(EditField, TextChangeOnRealChangesAndLostFocus)
{
    QWidget window;
    EditField field(&window);
    QLineEdit other(&window);
    // At most two digits may be typed: in "4x567" the x is refused, and 6 and 7 fall past the
    // limit.
    field.acceptDigitsOnly(2);
    QSignalSpy changes(&field, &EditField::TextChange);
    QSignalSpy lost(&field, &EditField::LostFocus);

    field.setText("-3");
    field.setText("-3");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(field.text(), "-3") << "code may put in what the player cannot type";

    field.clear();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field.setFocus();
    QTest::keyClicks(&field, "4x567");
    EXPECT_EQ(field.text(), "45");
    other.setFocus();
    EXPECT_EQ(lost.count(), 1);
}

namespace {

// Counts how often the dialog's closing hook runs; both buttons are its children.
class CountingDialog : public ModalDialog {
public:
    int closings = 0;
    QPushButton* first = new QPushButton("first", this);
    QPushButton* second = new QPushButton("second", this);

protected:
    void closing() override { ++closings; }
};

} // namespace

// Return presses the default button wherever the focus is, and nothing when there is none
// (a button made after the default was set, or one with the focus, included); Escape
// closes nothing; the close box closes.
TEST(ModalDialog, ReturnPressesOnlyTheDefaultButtonAndEscapeClosesNothing)
{
    // The QPointer turns null when the dialog is deleted, which is how the tests see the deferred
    // delete.
    QPointer<CountingDialog> dialog = new CountingDialog;
    QSignalSpy firstPressed(dialog->first, &QPushButton::clicked);
    QSignalSpy secondPressed(dialog->second, &QPushButton::clicked);
    dialog->setDefaultButton(dialog->first);
    // Made after setDefaultButton, so it is not the default.
    auto* later = new QPushButton("later", dialog);
    QSignalSpy laterPressed(later, &QPushButton::clicked);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_TRUE(dialog->isModal());

    // Return goes to the focused widget, first the second button and then later; each time, first
    // must be the one pressed.
    for (QPushButton* focused : {dialog->second, later}) {
        focused->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(firstPressed.count(), 2);
    EXPECT_EQ(secondPressed.count() + laterPressed.count(), 0);

    dialog->setDefaultButton(nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(firstPressed.count() + secondPressed.count() + laterPressed.count(), 2);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->closings, 0);

    // The close box runs closing once and queues the dialog for deletion, which sending the
    // DeferredDelete events carries out.
    windowsystem::requestClose(dialog);
    EXPECT_EQ(dialog->closings, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST(ModalDialog, EveryWayOfClosingRunsClosingOnceAndDeletesTheDialog)
{
    for (int way = 0; way < 3; ++way) {
        QPointer<CountingDialog> dialog = new CountingDialog;
        dialog->show();
        if (way == 0)
            dialog->close();
        else if (way == 1)
            dialog->reject();
        else
            dialog->accept();
        // Read through the QPointer so that a dialog already deleted gives -1.
        const int closings = dialog ? dialog->closings : -1;
        EXPECT_EQ(closings, 1) << "way " << way;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << "way " << way;
    }
}
