/*
 * Turns QLineEdit's textChanged into TextChange, and emits LostFocus once the base class has
 * handled the focus leaving.
 */
#include "platform/EditField.h"

#include <QRegularExpressionValidator>

EditField::EditField(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &EditField::TextChange);
}

void EditField::acceptDigitsOnly(int places)
{
    // With places 4 the pattern is \d{0,4}, which allows zero to four digits.
    const QRegularExpression digits(QStringLiteral("\\d{0,%1}").arg(places));
    setValidator(new QRegularExpressionValidator(digits, this));
}

void EditField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit LostFocus();
}
