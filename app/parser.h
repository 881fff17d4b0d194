#pragma once

#include <QString>

// Splits parsee at delimiter into items counted from 1. The caller sets both fields,
// uses the object for one text and drops it.
class parser {
public:
    QString delimiter;
    QString parsee;

    // Item n (from 1); the empty text when n is past the last item, the last item when
    // n is below 1.
    QString getItem(int n) const;

    // 1 + the number of delimiters in parsee.
    int itemCount() const;

    // Makes every run of delimiters in parsee a single one.
    // Nothing in the program calls it yet.
    void removeConsecutiveDelimiters();
};
