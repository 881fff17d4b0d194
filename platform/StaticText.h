#pragma once

#include <QLabel>

// A label that shows its text as plain text, never as markup (a profile name can hold
// anything), and shows a carriage return as a line break. text() gives back the text
// exactly as it was set, so callers can append to it.
class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent = nullptr);

    QString text() const { return raw; }
    void setText(const QString& text);

private:
    QString raw;
};
