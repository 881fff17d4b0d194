#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <vector>

// Qt has no control arrays: a window's array is a list of controls that share one name,
// each knowing its index. The index is kept on the control itself, so a control's own
// handlers can read it without knowing the array.
namespace Controls {

// The index of a control within its array, or -1 for a control that is in none.
int indexOf(const QObject* control);
void setIndex(QObject* control, int index);

// The window's control of that name; for an array element, the one with that index.
QWidget* find(const QWidget* window, const QString& name, int index = -1);

template <class T>
T* find(const QWidget* window, const QString& name, int index = -1)
{
    return qobject_cast<T*>(find(window, name, index));
}

} // namespace Controls

template <class T>
class ControlArray {
public:
    explicit ControlArray(QString name) : arrayName(std::move(name)) {}

    // Gives the control the array's name and the next index.
    T* add(T* control)
    {
        control->setObjectName(arrayName);
        Controls::setIndex(control, int(elements.size()));
        elements.push_back(control);
        return control;
    }

    // The element with that index; nil outside the array.
    T* operator()(int index) const
    {
        return index >= 0 && index < count() ? elements[std::size_t(index)] : nullptr;
    }

    int count() const { return int(elements.size()); }
    const QString& name() const { return arrayName; }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

private:
    QString arrayName;
    std::vector<T*> elements;
};
