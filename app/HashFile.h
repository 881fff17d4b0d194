#pragma once

#include <QString>

#include <optional>

// The check values of a profile's data files, kept by key ("records", "averages",
// "achievements") in the profile's check-value file.
namespace g {

// Stores the value of the current profile's file. True when it is stored, the file's
// folder synced, or its sync only gathered (see Files::GatheredFolderSyncs): a caller
// whose next step needs the value on the disk holds a Files::FolderSyncsAtOnce. A
// failure is logged, and false: a caller whose file is checked against the value tells
// the player.
bool SaveHash(const QString& key, qint32 value);
// The stored value, 0 when the file or the key is missing.
qint32 LoadHash(const QString& key);
qint32 LoadHash(const QString& key, const QString& profile);
// LoadHash, but no value when the file is there and cannot be read: a value that is not
// known rather than 0, for a caller that must not take a file for unverified on a guess.
std::optional<qint32> ReadHash(const QString& key, const QString& profile);

} // namespace g
