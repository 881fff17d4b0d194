#pragma once

#include <QString>

// 32-bit FNV-1a over the UTF-8 bytes of text, as a signed 32-bit value.
qint32 hashText(const QString& text);
