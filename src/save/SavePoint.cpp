#include "save/SavePoint.h"

#include <cstdio>
#include <exception>

#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "platform/object/Component.h"
#include "platform/storage/kv/KvOptions.h"
#include "runtime/log/Debugger.h"
#include "save/GameSaver.h"
#include "save/GameSaverConstant.h"
#include "save/GameSaverStorage.h"
#include "save/ISaveWriter.h"
#include "save/KeptSaves.h"

namespace fs = std::filesystem;

// The store's connection belongs to the world (the process): it closes when the world ends, and
// what was not committed by then is dropped, as a killed process drops it. Half a save point never
// reaches the disk.
class SaveStoreConnection : public engine::System {
 public:
  ~SaveStoreConnection() override {
    if (!batch) return;
    batch->onOpen = nullptr;
    batch->beforeCommit = nullptr;
    batch->afterCommit = nullptr;
    batch->Discard();
  }
  std::unique_ptr<KvSaveBatch> batch;
};

SavePoint::SavePoint() = default;
SavePoint::~SavePoint() = default;

fs::path SavePoint::Folder() const { return engine::Application::persistentDataPath(); }

KvSaveBatch& SavePoint::Batch() {
  std::unique_ptr<KvSaveBatch>& batch = engine::World::Current().GetSystem<SaveStoreConnection>().batch;
  if (!batch) {
    batch = std::make_unique<KvSaveBatch>(engine::storage::DefaultKvPath(Folder()));
    // Through the service, which a new world replaces while an old one may still be closing.
    batch->onOpen = [] {
      if (SavePoint::Exists()) SavePoint::Instance().OnOpen();
    };
    batch->beforeCommit = []() -> std::optional<std::string> {
      if (!SavePoint::Exists()) return std::string("the game is shutting down");
      return SavePoint::Instance().BeforeCommit();
    };
    batch->afterCommit = [](const std::optional<std::string>& failure) {
      if (SavePoint::Exists()) SavePoint::Instance().AfterCommit(failure);
    };
  }
  return *batch;
}

void SavePoint::StoreUnavailable() {
  Report("the key/value store could not be opened (" + Batch().OpenProblem().value_or("unknown reason") + ")");
}

void SavePoint::RequestSave() {
  KvSaveBatch& batch = Batch();
  // Wanted before the batch opens: the commit enciphers the record as it is then, so a batch this
  // opens keeps no copy of it as it is now.
  const bool wantedBefore = m_recordWanted;
  m_recordWanted = true;
  if (!batch.Touch()) {
    m_recordWanted = wantedBefore;
    StoreUnavailable();
    return;
  }
  // Inside a notification every component still writes its part; the batch commits at its end.
  if (!engine::Application::InNotification()) CommitNow();
}

void SavePoint::CommitNow() {
  if (!engine::World::HasCurrent()) return;
  if (SaveStoreConnection* connection = engine::World::Current().FindSystem<SaveStoreConnection>())
    if (connection->batch) connection->batch->Commit();
}

std::optional<std::string> SavePoint::EncodeRecord() {
  if (!GameSaver::Exists() || !GameSaver::Instance().HasTree()) return std::nullopt;
  GameSaverStorage& files = GameSaverStorage::Instance();
  if (files.SavingProblem()) return std::nullopt;
  try {
    return files.Encode(GameSaver::Instance().Record(), m_number + 1);
  } catch (const std::exception& failure) {
    KV::Debugger::LogError("[Kolvi] The record could not be enciphered: {0}", failure.what());
    return std::nullopt;
  }
}

void SavePoint::OnOpen() {
  // Writes that are no save of the record (a farm's keys while it loads) go with the record as
  // it was when they began, not with what is played before their commit. A save of the record
  // enciphers it at the commit instead.
  if (m_recordWanted) {
    m_opened.reset();
    return;
  }
  m_opened = EncodeRecord();
}

std::optional<std::string> SavePoint::BeforeCommit() {
  m_text.reset();
  m_committing.reset();
  std::optional<std::string> opened = std::move(m_opened);
  m_opened.reset();
  const bool recordWanted = m_recordWanted;
  // A save of the record: every holder of progress writes what it holds now, so the store's part
  // is as new as the record's (a passed level carries the areas bought since the last focus loss).
  if (m_recordWanted) {
    m_recordWanted = false;
    engine::World::Current().ForEachActiveComponent([](engine::Component& component) {
      if (auto* writer = dynamic_cast<ISaveWriter*>(&component)) writer->WriteSavePoint();
    });
  }
  if (!GameSaver::Exists() || !GameSaver::Instance().HasTree()) return std::nullopt;

  GameSaverStorage& files = GameSaverStorage::Instance();
  if (files.SavingProblem())
    return "the save pass phrase setting could not be read (" + *files.SavingProblem() + ")";
  const std::int64_t next = m_number + 1;
  std::optional<std::string> encoded = recordWanted || !opened ? EncodeRecord() : std::move(opened);
  if (!encoded) return std::string("the record could not be enciphered");
  std::string text = std::move(*encoded);
  KvSaveBatch& batch = Batch();
  if (!batch.Write(kNumberKey, engine::storage::KvValue{next}) ||
      !batch.Write(kRecordKey, engine::storage::KvValue{text}))
    return std::string("the key/value store could not be written");
  m_text = std::move(text);
  m_committing = next;
  return std::nullopt;
}

void SavePoint::AfterCommit(const std::optional<std::string>& failure) {
  if (failure) {
    // The previous save point stays whole in both stores: the record files are not touched.
    m_text.reset();
    m_committing.reset();
    Report(*failure);
    return;
  }
  if (!m_committing) {
    Succeeded();
    return;
  }
  m_number = *m_committing;
  m_committing.reset();
  const std::string text = std::move(*m_text);
  m_text.reset();
  // The save point is durable in the store; the files follow it (and are rolled forward from
  // the store's copy at the next start when this does not finish).
  if (std::optional<std::string> problem = GameSaverStorage::Instance().WriteEncoded(text))
    Report("the record files could not be written (" + *problem + ")");
  else
    Succeeded();
}

void SavePoint::Report(const std::string& why) {
  m_problem = why;
  s_final = why;
  m_anyFailure = true;
  KV::Debugger::LogError("[Kolvi] Progress is not being saved: {0}", why);
  if (!m_told) {
    m_told = true;
    std::fprintf(stderr, "farm: Progress is not being saved: %s\n", why.c_str());
    std::fflush(stderr);
  }
}

void SavePoint::Succeeded() {
  m_problem.reset();
  s_final.reset();
}

std::unique_ptr<ObjPlayer> SavePoint::LoadRecord() {
  GameSaverStorage::Instance().Init();
  std::unique_ptr<ObjPlayer> tree = Reconcile(true);
  KV::Debugger::LogDebug("[Kolvi] 加载存档结束.");
  return tree;
}

std::unique_ptr<ObjPlayer> SavePoint::Reconcile(bool mayRestore) {
  GameSaverStorage& files = GameSaverStorage::Instance();
  GameSaverStorage::Loaded loaded = files.LoadFiles();
  auto fresh = [] {
    KV::Debugger::LogDebug("[Kolvi] 没有存档，创建一份新的存档");
    return std::make_unique<ObjPlayer>();
  };
  // Nothing is written this run (see BeforeCommit), so the store is left exactly as it is.
  if (files.SavingProblem()) return fresh();

  KvSaveBatch& batch = Batch();
  engine::storage::KeyValueStore* store = batch.OpenStore();
  if (!store) {
    // Not readable now (locked, an I/O error): no save point can be made either, and each
    // attempt says so; the files are not judged against a store that could not be asked.
    m_number = loaded.savePoint.value_or(0);
    return loaded.tree ? std::move(loaded.tree) : fresh();
  }
  if (batch.Damaged()) {
    // Like a damaged record: kept, and never paired with the coins of a record it does not match.
    KeptSaves(Folder(), Batch(), GameSaverStorage::Instance()).Keep("the key/value store is damaged: " + *batch.Damaged());
    batch.ClearDamaged();
    m_number = 0;
    return fresh();
  }

  std::optional<std::int64_t> stored;
  std::optional<std::string> copyText;
  if (auto value = batch.Read(kNumberKey))
    if (auto* number = std::get_if<std::int64_t>(&*value)) stored = *number;
  if (auto value = batch.Read(kRecordKey))
    if (auto* text = std::get_if<std::string>(&*value)) copyText = *text;
  std::unique_ptr<ObjPlayer> copy;
  if (stored && copyText) {
    try {
      copy = files.Decode(*copyText).tree;
    } catch (const std::exception& failure) {
      KV::Debugger::LogError("[Kolvi] The key/value store's copy of save point {0} cannot be read: {1}", *stored,
                             failure.what());
    }
  }

  if (loaded.tree) {
    if (loaded.savePoint == stored) {
      m_number = stored.value_or(0);
      return std::move(loaded.tree);
    }
    // The records belong to another save point: one kept aside by an earlier start (the player
    // put the records back) is the store that goes with them.
    const std::optional<std::int64_t> wanted = loaded.savePoint;
    if (mayRestore && (stored || wanted) &&
        KeptSaves(Folder(), Batch(), GameSaverStorage::Instance()).RestoreNewest([&](const std::optional<std::int64_t>& number, bool) { return number == wanted; }))
      return Reconcile(false);
    if (!stored) {
      m_number = loaded.savePoint.value_or(0);
      return std::move(loaded.tree);
    }
  }
  if (copy) {
    // The store's commit is the save point: files older than it (a kill or a full disk before
    // they were replaced, or files lost) are rolled forward, newer ones back.
    KV::Debugger::LogError("[Kolvi] The record files do not hold save point {0}; its copy in the key/value store is used",
                           *stored);
    m_number = *stored;
    return copy;
  }
  if (loaded.tree) {
    // The store's copy is unreadable but the files read: they are the better half.
    m_number = std::max(stored.value_or(0), loaded.savePoint.value_or(0));
    return std::move(loaded.tree);
  }

  // Nothing of the live save point reads. A kept one that reads again (the pass phrase put back)
  // is the player's farm.
  std::error_code ec;
  const bool recordFilesThere = fs::is_regular_file(Folder() / GameSaverConstant::g_identifier, ec) ||
                                fs::is_regular_file(Folder() / GameSaverConstant::g_identifierBackUp, ec);
  const bool somethingThere = (loaded.unreadable && recordFilesThere) || !store->Keys().empty();
  if (mayRestore && somethingThere && KeptSaves(Folder(), Batch(), GameSaverStorage::Instance()).RestoreNewest([](const std::optional<std::int64_t>&, bool readable) { return readable; }))
    return Reconcile(false);
  if (somethingThere) KeptSaves(Folder(), Batch(), GameSaverStorage::Instance()).Keep("neither the record files nor the key/value store's copy can be read");
  m_number = stored.value_or(0);
  return fresh();
}

