// farm_fuzz_seeds ROOT: writes the seed corpora of the fuzz targets, ROOT/fuzz/seeds/<target>/
// (the target's name without "fuzz_"), with the project's own writers:
//   kv_store/        key/value stores written by KeyValueStore, entries of every type, most with
//                    small pages
//   record_decoder/  record files enciphered by RecordCodec with the record target's pass phrase,
//                    valid and damaged, and the same records as plain JSON
//   table_decoder/   the shipped tables (ROOT/content/tables/*.json) encoded by the table codec
// Each folder is emptied first. The salts and IVs come from a seeded generator, so one build
// writes the same record files every time.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "FuzzPassPhrase.h"
#include "data/tables/AnyTable.h"
#include "data/tables/TableJson.h"
#include "platform/storage/kv/KeyValueStore.h"
#include "platform/storage/record/RecordCodec.h"
#include "save/records/RecordJson.h"

namespace {

namespace fs = std::filesystem;
using engine::storage::KeyValueStore;
using nlohmann::json;

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("can not write " + path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("can not read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path FreshFolder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// ---- key/value stores ----

enum class Pages { AsWritten, Small };

// A store written by KeyValueStore. Small pages (512 bytes instead of 4096) make the same store a
// few KB, which the fuzzer mutates far more often per second; it is still a store the package
// opens as it is (SQLite reads any page size), only rewritten in rollback-journal mode.
// `change`, when given, runs on the store after the repaging: deletes then leave free pages.
void WriteStore(const fs::path& path, Pages pages, const std::function<void(KeyValueStore&)>& fill,
                const std::function<void(KeyValueStore&)>& change = {}) {
  {
    KeyValueStore store = KeyValueStore::Open(path);
    fill(store);
  }
  if (pages == Pages::Small) {
    sqlite3* db = nullptr;
    const bool done = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA page_size=512; VACUUM;", nullptr, nullptr,
                                   nullptr) == SQLITE_OK;
    const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (!done) throw std::runtime_error("can not repage " + path.string() + ": " + why);
  }
  if (change) {
    KeyValueStore store = KeyValueStore::Open(path);
    change(store);
  }
  // Closing the last connection folds the write-ahead log into the file; what is left beside it
  // is not part of the seed.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path.string() + suffix);
}

void MakeKvSeeds(const fs::path& folder) {
  WriteStore(folder / "empty.sqlite3", Pages::Small, [](KeyValueStore&) {});
  WriteStore(folder / "every_type.sqlite3", Pages::Small, [](KeyValueStore& store) {
    store.Set("int32", std::int32_t{42});
    store.Set("int32.min", std::numeric_limits<std::int32_t>::min());
    store.Set("int32.max", std::numeric_limits<std::int32_t>::max());
    store.Set("int64", std::int64_t{-9'000'000'000});
    store.Set("int64.max", std::numeric_limits<std::int64_t>::max());
    store.Set("bool.true", true);
    store.Set("bool.false", false);
    store.Set("float", 1.5f);
    store.Set("float.tiny", std::numeric_limits<float>::denorm_min());
    store.Set("float.infinity", std::numeric_limits<float>::infinity());
    store.Set("double", 3.141592653589793);
    store.Set("double.lowest", std::numeric_limits<double>::lowest());
    store.Set("string", "coins");
    store.Set("string.empty", "");
    store.Set("string.utf8", "鸡蛋 \xf0\x9f\x90\x94");
    store.Set("string.nul", std::string("a\0b", 3));
    store.Set("", "an empty key");
  });
  // What the game keeps there: the eight upgrade levels and the unlock states, in one save point;
  // once with small pages and once exactly as the game writes it.
  const auto farmSave = [](KeyValueStore& store) {
    store.BeginSavePoint();
    for (const char* level : {"Chicken_CreateEggTime", "Chicken_Number", "Chicken_Type", "Worker_Number",
                              "Worker_MoveSpeed", "Worker_Capacity", "Player_MoveSpeed", "Player_Capacity"})
      store.Set(level, std::int32_t{3});
    for (int area = 0; area < 12; ++area) store.Set(std::to_string(area) + ",UnlockState", area % 3 != 0);
    store.Set("Vibrate", std::int32_t{1});
    store.CommitSavePoint();
  };
  WriteStore(folder / "farm_save.sqlite3", Pages::Small, farmSave);
  WriteStore(folder / "farm_save_as_written.sqlite3", Pages::AsWritten, farmSave);
  // Rewritten and deleted entries leave free pages and overflow chains behind.
  WriteStore(
      folder / "rewritten.sqlite3", Pages::Small,
      [](KeyValueStore& store) {
        for (int i = 0; i < 24; ++i) store.Set("key" + std::to_string(i), std::string(static_cast<std::size_t>(i) * 9, 'x'));
      },
      [](KeyValueStore& store) {
        for (int i = 0; i < 24; i += 2) store.Delete("key" + std::to_string(i));
        store.Set("key1", std::int64_t{1});
        store.Set("long", std::string(1500, 'L'));
      });
}

// ---- record files ----

std::unique_ptr<ObjPlayer> FarmTree() {
  auto tree = std::make_unique<ObjPlayer>();
  tree->name = "Farmer";
  tree->saveTimeStamp = "1700000000000";
  tree->bag.items.push_back(std::make_unique<ObjItem>(2010101, 1250));
  tree->bag.items.push_back(std::make_unique<ObjItem>(2010102, std::numeric_limits<std::int32_t>::max()));
  tree->bag.items.push_back(std::make_unique<ObjItem>(2010103, std::numeric_limits<std::int32_t>::min()));
  tree->levels.currentLevelID = 3010102;
  const LevelState states[] = {LevelState::Passed, LevelState::Unlock, LevelState::Lock};
  for (int i = 0; i < 3; ++i) {
    auto level = std::make_unique<ObjLevelRecord>(3010101 + i);
    level->score = 3 - i;
    level->bestScore = 9 - i;
    level->levelState = states[i];
    tree->levels.levels.push_back(std::move(level));
  }
  tree->otherRecord.m_isFirstGame = false;
  return tree;
}

engine::storage::RandomSource SeededSource(unsigned seed) {
  auto generator = std::make_shared<std::mt19937>(seed);
  return [generator](std::span<std::uint8_t> out) {
    for (auto& byte : out) byte = static_cast<std::uint8_t>((*generator)() & 0xff);
  };
}

void MakeRecordSeeds(const fs::path& folder) {
  const json farm = RecordToJson(*FarmTree());
  json farmWithLaterKeys = farm;
  farmWithLaterKeys["shop"] = {{"coupons", json::array({1, 2})}};
  json missingBag = farm;
  missingBag.erase("bag");
  json levelStateOutOfRange = farm;
  levelStateOutOfRange["levels"]["levels"][0]["levelState"] = 7;
  json countBeyondInt32 = farm;
  countBeyondInt32["bag"]["items"][0]["count"] = std::int64_t{1} << 31;
  json textForNumber = farm;
  textForNumber["levels"]["currentLevelID"] = "3010102";

  struct Plain {
    const char* name;
    std::string text;
  };
  const std::vector<Plain> plainTexts = {
      {"new_tree", RecordToJson(ObjPlayer()).dump()},
      {"farm", farm.dump()},
      {"later_keys", farmWithLaterKeys.dump()},
      {"missing_bag", missingBag.dump()},
      {"level_state_7", levelStateOutOfRange.dump()},
      {"count_2pow31", countBeyondInt32.dump()},
      {"id_as_text", textForNumber.dump()},
      {"cut_json", farm.dump().substr(0, 60)},
  };

  const engine::storage::RecordCodec codec(SeededSource(20240601));
  for (const Plain& plain : plainTexts) {
    WriteFile(folder / (std::string(plain.name) + ".json"), plain.text);
    WriteFile(folder / (std::string(plain.name) + ".record"), codec.Encode(plain.text, fuzzing::kRecordPassPhrase));
  }

  // Damage that the decipherer itself must see: each from the enciphered farm record.
  const std::string good = codec.Encode(farm.dump(), fuzzing::kRecordPassPhrase);
  std::string flippedLastBlock = good;
  flippedLastBlock[flippedLastBlock.size() - 6] = flippedLastBlock[flippedLastBlock.size() - 6] == 'A' ? 'B' : 'A';
  WriteFile(folder / "damaged_pad.record", flippedLastBlock);
  WriteFile(folder / "damaged_cut_block.record", good.substr(0, good.size() - 8));
  WriteFile(folder / "damaged_salt_only.record", good.substr(0, 44));
  WriteFile(folder / "damaged_not_base64.record", good.substr(0, 100) + "*" + good.substr(101));
  const engine::storage::RecordCodec otherCodec(SeededSource(7));
  WriteFile(folder / "other_pass_phrase.record", otherCodec.Encode(farm.dump(), "not the fuzzing pass phrase"));
}

// ---- tables ----

void MakeTableSeeds(const fs::path& folder, const fs::path& sources) {
  for (const auto& entry : fs::directory_iterator(sources)) {
    if (entry.path().extension() != ".json") continue;
    const AnyTable table = AnyTableFromJson(ParseTableJson(ReadFile(entry.path())));
    const std::vector<std::uint8_t> bytes = EncodeAnyTable(table);
    WriteFile(folder / entry.path().stem(),
              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: farm_fuzz_seeds ROOT (the repository: seeds go to ROOT/fuzz/seeds)\n";
    return 2;
  }
  const fs::path root = argv[1];
  try {
    const fs::path seeds = root / "fuzz" / "seeds";
    MakeKvSeeds(FreshFolder(seeds / "kv_store"));
    MakeRecordSeeds(FreshFolder(seeds / "record_decoder"));
    MakeTableSeeds(FreshFolder(seeds / "table_decoder"), root / "content" / "tables");
  } catch (const std::exception& failure) {
    std::cerr << "error: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
