/*
 * Folds in each UTF-8 byte by XOR and then a multiply, wrapping modulo 2^32.
 */
#include "platform/Hash.h"

qint32 hashText(const QString& text)
{
    quint32 hash = 2166136261u;
    for (unsigned char byte : text.toUtf8()) {
        hash ^= byte;
        hash *= 16777619u;
    }
    return static_cast<qint32>(hash);
}
