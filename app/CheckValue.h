#pragma once

#include <QString>

// The check value of a data file's text: the 32-bit hash of the text with the fixed
// check word appended. The word is a build setting (ZANDREL_CHECK_WORD); it makes a
// hand-edited file stand out, it keeps nothing secret.
qint32 checkValue(const QString& text);
