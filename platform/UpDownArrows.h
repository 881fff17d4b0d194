#pragma once

#include <QWidget>

class QToolButton;

// A pair of small arrows, one above the other, with one signal for each.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QToolButton* upArrow() const { return up; }
    QToolButton* downArrow() const { return down; }

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up;
    QToolButton* down;
};
