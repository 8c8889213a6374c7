#pragma once
// A save point held for a scope: everything written between its making and Commit() is one
// transaction. Leaving the scope without Commit() (an early return, an exception) rolls it back,
// so a save is all or nothing.

#include "platform/storage/kv/KeyValueStore.h"

namespace engine::storage {

class KvSavePoint {
 public:
  explicit KvSavePoint(KeyValueStore& store) : m_store(&store) { m_store->BeginSavePoint(); }
  KvSavePoint(const KvSavePoint&) = delete;
  KvSavePoint& operator=(const KvSavePoint&) = delete;
  ~KvSavePoint() {
    if (m_open) {
      try {
        m_store->RollbackSavePoint();
      } catch (...) {
        // A destructor must not throw; the store closes the transaction itself when it cannot.
      }
    }
  }

  // Throws KvError when the commit fails (the writes are then rolled back).
  void Commit() {
    m_open = false;
    m_store->CommitSavePoint();
  }

 private:
  KeyValueStore* m_store;
  bool m_open = true;
};

}  // namespace engine::storage
