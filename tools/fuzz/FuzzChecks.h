#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The properties that every input of a fuzz target must keep, for the XML layer and for
// each store's load. Each check takes the input as a data file's bytes and returns what
// went wrong, or the empty text. The fuzz targets run them under libFuzzer; the tests
// replay the inputs kept in tools/fuzz/regressions through them.
namespace FuzzChecks {

struct Target {
    const char* name;
    QString (*check)(const QByteArray& input);
};

// Every check, by the name of its fuzz target: the one list of them.
const std::vector<Target>& targets();

// Readies the globals the stores read, with no log and no message box shown. The user's
// folders must already point at a scratch home.
void prepare();

} // namespace FuzzChecks
