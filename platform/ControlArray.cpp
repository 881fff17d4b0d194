/*
 * Stores a control's array index as a dynamic property on the control itself, and finds a window's
 * named child by that stored index.
 */
#include "platform/ControlArray.h"

#include <QVariant>

namespace {
constexpr const char* indexProperty = "controlIndex";
}

namespace Controls {

int indexOf(const QObject* control)
{
    const QVariant index = control ? control->property(indexProperty) : QVariant();
    return index.isValid() ? index.toInt() : -1;
}

void setIndex(QObject* control, int index)
{
    control->setProperty(indexProperty, index);
}

QWidget* find(const QWidget* window, const QString& name, int index)
{
    if (!window)
        return nullptr;
    for (QWidget* control : window->findChildren<QWidget*>(name)) {
        // With index -1, a named child with no stored index matches, so a lone control is found by
        // its name alone.
        if (indexOf(control) == index)
            return control;
    }
    return nullptr;
}

} // namespace Controls
