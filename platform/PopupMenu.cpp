#include "platform/PopupMenu.h"

#include <QStylePainter>

PopupMenu::PopupMenu(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &PopupMenu::followQt);
}

void PopupMenu::followQt(int index)
{
    if (quiet || index == chosen)
        return;
    chosen = index;
    emit Change();
}

// Qt chooses a row of its own when the first row arrives or the chosen one goes; put
// back the row that the menu means without telling anyone.
void PopupMenu::restoreIndex()
{
    quiet = true;
    setCurrentIndex(chosen);
    quiet = false;
}

void PopupMenu::addRow(const QString& text)
{
    quiet = true;
    addItem(text);
    quiet = false;
    restoreIndex();
}

void PopupMenu::removeRow(int index)
{
    if (index < 0 || index >= count())
        return;
    if (index == chosen)
        chosen = -1;
    else if (index < chosen)
        --chosen;
    quiet = true;
    removeItem(index);
    quiet = false;
    restoreIndex();
}

void PopupMenu::removeAllRows()
{
    chosen = -1;
    quiet = true;
    clear();
    quiet = false;
}

int PopupMenu::rowCount() const
{
    return count();
}

QString PopupMenu::rowText(int index) const
{
    return itemText(index);
}

int PopupMenu::listIndex() const
{
    return chosen;
}

void PopupMenu::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    setCurrentIndex(index);
}

QString PopupMenu::text() const
{
    return chosen < 0 ? QString() : itemText(chosen);
}

// As the menu draws itself, but with the chosen row's text cut to the room of the field
// that shows it.
void PopupMenu::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
