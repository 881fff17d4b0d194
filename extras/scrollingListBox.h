#pragma once

#include <QListWidget>

// A list that keeps its newest row in view and shows every row whole, wrapped to its width.
class scrollingListBox : public QListWidget {
    Q_OBJECT
public:
    explicit scrollingListBox(QWidget* parent = nullptr);

    // Appends a row and scrolls the list to its end.
    void AddRow(const QString& text);
};
