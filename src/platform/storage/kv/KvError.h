#pragma once
// Errors of the key/value save store.
//
// KvError: the store cannot do what was asked: the file cannot be opened, is not a database or is
// damaged (the message names the path), or a write or commit failed on disk. After a failed write
// or commit the store has rolled back and stays usable.
//
// KvDamagedError: the file is not a database, is damaged, or holds a table that is not ours.
// Only this makes OpenOrRecreate start afresh; a file that is merely locked or unreadable for now
// is left alone, so a passing fault never costs the player a save.
//
// KvTypeError: a typed getter found the key holding a value of another type. It derives from
// KvError so that a caller that keeps its default on any storage trouble needs one catch only.

#include <stdexcept>
#include <string>

namespace engine::storage {

class KvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class KvDamagedError : public KvError {
 public:
  using KvError::KvError;
};

class KvTypeError : public KvError {
 public:
  using KvError::KvError;
};

}  // namespace engine::storage
