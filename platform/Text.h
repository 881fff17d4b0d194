#pragma once

#include <QDateTime>
#include <QString>

// Value texts as the data files and the log need them.
namespace Text {

// A decimal Int32 (optional sign, digits, blanks around): its value, clamped to the
// Int32 range when it lies beyond; any other text, the empty one included, gives 0.
qint32 toInt32(const QString& text);

// a + b, held to the Int32 range instead of wrapping.
qint32 addClamped(qint32 a, qint32 b);

// The name without control characters, which XML cannot hold.
QString withoutControlCharacters(const QString& name);

// The text without the characters that XML 1.0 cannot hold (most control characters,
// U+FFFE, U+FFFF, and surrogates that make no pair), which a data file would lose.
QString withoutNonXmlCharacters(const QString& text);

// The user's short-date and long-time texts for a moment.
QString shortDate(const QDateTime& moment);
QString longTime(const QDateTime& moment);

} // namespace Text
