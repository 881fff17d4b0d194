/*
 * Hashes a data file's text followed by the build's check word.
 */
#include "app/CheckValue.h"

#include "platform/Hash.h"

qint32 checkValue(const QString& text)
{
    return hashText(text + QStringLiteral(ZANDREL_CHECK_WORD));
}
