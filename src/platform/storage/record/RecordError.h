#pragma once

#include <stdexcept>

namespace engine::storage {

// A record that could not be saved or loaded. what() names the record and the reason; it never
// holds the pass phrase.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::storage
