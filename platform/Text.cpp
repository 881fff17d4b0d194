/*
 * Parses and clamps Int32 values, strips characters XML cannot hold, and formats dates and times
 * in the system locale. Parsing accumulates in 64 bits and clamps to the 32-bit range once, at the
 * end.
 */
#include "platform/Text.h"

#include <QLocale>

#include <limits>

namespace Text {

namespace {

qint32 clamped(qint64 value)
{
    return static_cast<qint32>(std::clamp<qint64>(value, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}

// XML 1.0's Char: a character outside it cannot stand in a document, even escaped.
bool xmlCanHold(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

qint32 toInt32(const QString& text)
{
    const QString t = text.trimmed();
    const bool negative = t.startsWith(u'-');
    const qsizetype first = (negative || t.startsWith(u'+')) ? 1 : 0;
    // A lone sign, or a blank text, has no digits and gives 0.
    if (first >= t.size())
        return 0;
    qint64 value = 0;
    for (qsizetype i = first; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return 0;
        // Capping the running value at 2^40 keeps further digits from overflowing 64 bits; any
        // value that large already clamps to the Int32 limit.
        value = std::min<qint64>(value * 10 + (t[i].unicode() - u'0'), qint64(1) << 40);
    }
    // Negating before clamping lets "-2147483648" reach the minimum exactly.
    return clamped(negative ? -value : value);
}

qint32 addClamped(qint32 a, qint32 b)
{
    return clamped(qint64(a) + b);
}

QString withoutControlCharacters(const QString& name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        // Only the Other_Control category is dropped; format characters and surrogates stay.
        if (c.category() != QChar::Other_Control)
            out += c;
    }
    return out;
}

QString withoutNonXmlCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // A pair stands for a character from U+10000 up, all of which XML holds.
            out += c;
            out += text[++i];
        } else if (!c.isSurrogate() && xmlCanHold(c.unicode())) {
            out += c;
        }
    }
    return out;
}

QString shortDate(const QDateTime& moment)
{
    return QLocale::system().toString(moment.date(), QLocale::ShortFormat);
}

QString longTime(const QDateTime& moment)
{
    return QLocale::system().toString(moment.time(), QLocale::LongFormat);
}

} // namespace Text
