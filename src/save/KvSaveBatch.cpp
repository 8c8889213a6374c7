/*
 * Gathers writes to one store into a save point and ends it by commit or rollback. Write and Touch
 * fetch the store, opening its file if needed, then begin a save point unless m_open says one is
 * running. Beginning one also starts an end-of-frame routine, while a hook covers the end of a
 * notification; a Commit that finds nothing open returns at once. Commit lets the owner add to the
 * save point or refuse it, then reports the outcome.
 */
#include "save/KvSaveBatch.h"

#include <exception>

#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "platform/routine/Routine.h"
#include "runtime/log/Debugger.h"

namespace {

// Waits for the end of the current frame, then commits what the batch still holds open.
engine::Routine CommitAtEndOfFrame(std::weak_ptr<KvSaveBatch*> batch) {
  co_await engine::EndOfFrame();
  // The destructor nulls the shared pointer, so a routine that outlives the batch does nothing
  // here.
  if (auto self = batch.lock(); self && *self) (*self)->Commit();
}

}  // namespace

KvSaveBatch::KvSaveBatch(std::filesystem::path path)
    : m_path(std::move(path)), m_self(std::make_shared<KvSaveBatch*>(this)) {
  m_notificationHook = engine::Application::AddNotificationEndHook([this] { Commit(); });
}

KvSaveBatch::~KvSaveBatch() {
  // The hook captures this, so it must go before the object does. The Commit below still runs the
  // owner's callbacks; an owner that wants the writes dropped clears them and calls Discard first,
  // as SaveStoreConnection does.
  engine::Application::RemoveNotificationEndHook(m_notificationHook);
  *m_self = nullptr;
  Commit();
}

engine::storage::KeyValueStore* KvSaveBatch::Store() {
  if (!m_store) {
    auto log = [](std::string_view line) { KV::Debugger::LogError(std::string(line)); };
    engine::storage::KvOptions options;
    options.vfs = s_vfs;
    try {
      // A plain open comes first so that damage is noted in m_damaged before the store is
      // recreated. The outer catch also takes a failed recreation; m_damaged then stays set until
      // ClearDamaged.
      try {
        m_store.emplace(engine::storage::KeyValueStore::Open(m_path, options));
      } catch (const engine::storage::KvDamagedError& damage) {
        m_damaged = damage.what();
        m_store.emplace(engine::storage::KeyValueStore::OpenOrRecreate(m_path, options, log));
      }
      m_openProblem.reset();
    } catch (const std::exception& failure) {
      // Left closed: the next use tries again (a locked file may be free by then).
      m_openProblem = failure.what();
      KV::Debugger::LogError("[Kolvi] key/value store could not be opened: {0}", failure.what());
      return nullptr;
    }
  }
  return &*m_store;
}

void KvSaveBatch::Close() {
  Discard();
  m_store.reset();
}

void KvSaveBatch::Open(engine::storage::KeyValueStore& store) {
  if (m_open) return;
  // If this throws, m_open is still false and the next write tries to begin again.
  store.BeginSavePoint();
  m_open = true;
  engine::World::Current().StartRoutine(CommitAtEndOfFrame(m_self), nullptr);
  // Runs before the caller's first Set, so SavePoint can encipher the record as it was before that
  // write.
  if (onOpen) onOpen();
}

bool KvSaveBatch::Touch() {
  engine::storage::KeyValueStore* store = Store();
  if (!store) return false;
  try {
    Open(*store);
    return true;
  } catch (const std::exception& failure) {
    m_openProblem = failure.what();
    KV::Debugger::LogError("[Kolvi] key/value save could not begin: {0}", failure.what());
    return false;
  }
}

bool KvSaveBatch::Write(std::string_view key, const engine::storage::KvValue& value) {
  engine::storage::KeyValueStore* store = Store();
  if (!store) return false;
  try {
    Open(*store);
    store->Set(key, value);
    // A failed Set leaves the save point open; SaveMgr checks HasOpenSavePoint to tell that from a
    // store that would not open.
    return true;
  } catch (const std::exception& failure) {
    KV::Debugger::LogError("[Kolvi] key/value save of {0} failed: {1}", key, failure.what());
    return false;
  }
}

std::optional<engine::storage::KvValue> KvSaveBatch::Read(std::string_view key) {
  engine::storage::KeyValueStore* store = Store();
  if (!store) return std::nullopt;
  try {
    return store->Get(key);
  } catch (const std::exception& failure) {
    KV::Debugger::LogError("[Kolvi] key/value load of {0} failed: {1}", key, failure.what());
    return std::nullopt;
  }
}

void KvSaveBatch::Discard() {
  if (!m_open || !m_store) return;
  // Cleared before the rollback, so even a failed one lets the next write begin a new save point.
  m_open = false;
  try {
    m_store->RollbackSavePoint();
  } catch (const std::exception& failure) {
    KV::Debugger::LogError("[Kolvi] key/value save could not be dropped: {0}", failure.what());
  }
}

void KvSaveBatch::Commit() {
  if (!m_open || !m_store) return;
  std::optional<std::string> failure;
  // m_open is still true here, so the number and record text SavePoint writes from this callback
  // join the same transaction.
  if (beforeCommit) failure = beforeCommit();
  if (failure) {
    Discard();
  } else {
    m_open = false;
    try {
      m_store->CommitSavePoint();
    } catch (const std::exception& error) {
      // The package has rolled the save point back; the previous commit stays on disk whole.
      KV::Debugger::LogError("[Kolvi] key/value save failed: {0}", error.what());
      failure = error.what();
    }
  }
  if (afterCommit) afterCommit(failure);
}
