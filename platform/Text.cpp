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

} // namespace

qint32 toInt32(const QString& text)
{
    const QString t = text.trimmed();
    const bool negative = t.startsWith(u'-');
    const qsizetype first = (negative || t.startsWith(u'+')) ? 1 : 0;
    if (first >= t.size())
        return 0;
    qint64 value = 0;
    for (qsizetype i = first; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return 0;
        value = std::min<qint64>(value * 10 + (t[i].unicode() - u'0'), qint64(1) << 40);
    }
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
        if (c.category() != QChar::Other_Control)
            out += c;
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
