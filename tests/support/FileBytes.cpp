/*
 * Reads and writes whole files. A file that cannot be opened reads as empty bytes and is not
 * written. The PrintTo overloads print Qt strings in quotes.
 */
#include "tests/support/FileBytes.h"

#include <QFile>

namespace testenv {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace testenv

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    // A list of "a" and "b" prints as { "a" "b" }, and an empty list as { }.
    for (const QString& text : texts)
        *out << ' ' << '"' << text.toStdString() << '"';
    *out << " }";
}
