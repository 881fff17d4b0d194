#pragma once

#include <stdexcept>

// The two failures that the stores catch: a nil object used, and a document that is
// not well-formed XML. Every other exception passes to the caller.
class NilObjectException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
