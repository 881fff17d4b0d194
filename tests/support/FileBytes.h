#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

namespace testenv {

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace testenv

// Readable texts in the messages of failed expectations.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);
