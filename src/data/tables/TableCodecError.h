#pragma once

#include <stdexcept>
#include <string>

// Every failure of reading or writing a table file (bad wire data, a duplicate key, a wrong type, bad JSON).
// The message says what was being read and where, so the loader's log line is enough to find the fault.
class TableCodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
