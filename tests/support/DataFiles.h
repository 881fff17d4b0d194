#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Helpers for tests of the data files, which live in the temporary home.
namespace testenv {

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// Empties the preferences and logs folders, clears the recorded message boxes, makes
// the run's first failed save of results untold again and gives g::mainLogger a fresh
// log.
void clearDataFiles();

// The messages of the log's lines, without their date frame.
QStringList logMessages();

} // namespace testenv

// Readable texts in the messages of failed expectations.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);
