/*
 * Each call splits parsee again, so getItem and itemCount always read its current text.
 */
#include "app/parser.h"

#include <QStringList>

namespace {

QStringList items(const QString& text, const QString& delimiter)
{
    if (delimiter.isEmpty())
        return {text};
    return text.split(delimiter);
}

} // namespace

QString parser::getItem(int n) const
{
    const QStringList all = items(parsee, delimiter);
    if (n > all.size())
        return QString();
    // For "a,b,c" split at ",": n 2 gives "b", n 0 gives "c", and n 4 gives the empty text.
    return n < 1 ? all.last() : all[n - 1];
}

int parser::itemCount() const
{
    return int(items(parsee, delimiter).size());
}

void parser::removeConsecutiveDelimiters()
{
    if (delimiter.isEmpty())
        return;
    const QString twice = delimiter + delimiter;
    // One replace pass can leave new pairs, so it repeats: "a,,,b" becomes "a,,b" and then "a,b".
    while (parsee.contains(twice))
        parsee.replace(twice, delimiter);
}
