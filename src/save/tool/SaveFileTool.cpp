#include "save/tool/SaveFileTool.h"

#include <array>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/loop/World.h"
#include "platform/storage/files/FolderSyncError.h"
#include "platform/storage/files/NamedOutput.h"
#include "platform/storage/files/ReadCaps.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/record/RecordStore.h"
#include "save/GameSaverConstant.h"
#include "save/RecordFile.h"
#include "save/SavePassPhrase.h"
#include "save/records/RecordJson.h"

namespace SaveFileTool {

namespace {

// A store for one file: its folder, its name as the identifier.
struct FileInFolder {
  std::filesystem::path folder;
  std::string identifier;
};

// A bare name has an empty parent path, which becomes the current folder: "a.sav" gives {".",
// "a.sav"} and "dir/a.sav" gives {"dir", "a.sav"}.
FileInFolder Split(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  return {folder, file.filename().string()};
}

int Fail(std::ostream& err, const std::string& reason) {
  err << "error: " << reason << "\n";
  return kFailure;
}

// What one record file holds, for `check`.
std::string Describe(engine::storage::RecordStore& store, const std::string& identifier, bool& readable) {
  // Cleared first and set only after a tree was loaded, so both the missing and the throwing path
  // leave it false for Check.
  readable = false;
  try {
    std::unique_ptr<ObjPlayer> tree = LoadRecordFile(store, identifier);
    if (!tree) return "missing";
    readable = true;
    return "readable (saved " + tree->saveTimeStamp + ", " + std::to_string(tree->bag.items.size()) + " items, " +
           std::to_string(tree->levels.levels.size()) + " levels, current level " +
           std::to_string(tree->levels.currentLevelID) + ")";
  } catch (const std::exception& failure) {
    return std::string("unreadable: ") + failure.what();
  }
}

}  // namespace

std::string ResolvePassPhrase(const std::filesystem::path& folder,
                              const std::optional<std::filesystem::path>& passPhraseFile) {
  if (passPhraseFile) {
    // A regular file under a small cap: /dev/zero or a FIFO in its place is refused, not read
    // without end.
    std::optional<std::string> text;
    try {
      text = engine::storage::ReadWholeFile(*passPhraseFile, engine::storage::kMaxPassPhraseFileBytes);
    } catch (const std::exception& failure) {
      throw std::runtime_error("cannot read the pass phrase file: " + std::string(failure.what()));
    }
    if (!text || text->empty())
      throw std::runtime_error("cannot read the pass phrase file '" + passPhraseFile->string() + "'");
    std::string line = text->substr(0, text->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  // The setting lives beside the record files, in the same data folder.
  engine::World world(engine::WorldOptions{.persistentDataPath = folder});
  return SavePassPhrase::Current();
}

int Decode(const std::filesystem::path& file, const std::string& passPhrase, std::ostream& out, std::ostream& err) {
  const FileInFolder where = Split(file);
  engine::storage::RecordStore store(where.folder, passPhrase);
  store.SetFollowLinks(true);  // a file the user named, wherever it lies
  try {
    std::optional<nlohmann::json> document = store.Load(where.identifier);
    if (!document) return Fail(err, "no record file '" + file.string() + "'");
    nlohmann::json shown = RecordToJson(*RecordFromJson(*document));
    // The save point's number goes with the record, so an edited record encoded again still
    // belongs to its save point.
    if (auto it = document->find(GameSaverConstant::g_savePointKey); it != document->end() && it->is_number_integer())
      shown[GameSaverConstant::g_savePointKey] = *it;
    out << shown.dump(2) << "\n";
    return 0;
  } catch (const std::exception& failure) {
    return Fail(err, failure.what());
  }
}

int Encode(const std::filesystem::path& jsonFile, const std::filesystem::path& output, const std::string& passPhrase,
           std::istream& in, std::ostream& out, std::ostream& err) {
  std::string text;
  if (jsonFile == "-") {
    // Under the same cap as a file: a stream without end is refused, not held in memory.
    constexpr std::size_t kCap = engine::storage::kMaxRecordFileBytes;
    std::array<char, 64 * 1024> chunk{};
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
      if (static_cast<std::size_t>(in.gcount()) > kCap - text.size())
        return Fail(err, "standard input holds more than the " + std::to_string(kCap >> 20) + " MiB limit");
      text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
  } else {
    // The JSON of a record is shorter than its enciphered Base64 form, so the record cap holds it.
    std::optional<std::string> source;
    try {
      source = engine::storage::ReadWholeFile(jsonFile, engine::storage::kMaxRecordFileBytes);
    } catch (const std::exception& failure) {
      return Fail(err, failure.what());
    }
    if (!source) return Fail(err, "cannot read '" + jsonFile.string() + "': no such file");
    text = std::move(*source);
  }

  std::unique_ptr<ObjPlayer> tree;
  nlohmann::json savePoint;
  try {
    const nlohmann::json source = nlohmann::json::parse(text);
    tree = RecordFromJson(source);
    if (source.is_object())
      if (auto it = source.find(GameSaverConstant::g_savePointKey); it != source.end() && it->is_number_integer())
        savePoint = *it;
  } catch (const nlohmann::json::parse_error& failure) {
    return Fail(err, "'" + jsonFile.string() + "' is not valid JSON (error at byte " + std::to_string(failure.byte) + ")");
  } catch (const RecordShapeError& failure) {
    return Fail(err, "'" + jsonFile.string() + "' is not a save record: " + failure.what());
  }

  const FileInFolder where = Split(output);
  engine::storage::RecordStore store(where.folder, passPhrase);
  std::string warning;
  try {
    nlohmann::json document = RecordToJson(*tree);
    if (!savePoint.is_null()) document[GameSaverConstant::g_savePointKey] = savePoint;
    // A regular file is replaced atomically; a device or FIFO is written into, never replaced.
    engine::storage::WriteNamedFile(output, store.EncodeDocument(where.identifier, document));
  } catch (const engine::storage::FolderSyncError& failure) {
    warning = failure.what();
  } catch (const std::exception& failure) {
    return Fail(err, failure.what());
  }
  out << "wrote " << output.string() << "\n";
  if (!warning.empty()) err << "warning: " << warning << "\n";
  return 0;
}

int Check(const std::filesystem::path& folder, const std::string& passPhrase, std::ostream& out, std::ostream& err) {
  // With an error code argument is_directory returns false on a failed lookup instead of throwing,
  // so that case ends in the same message as a missing folder.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return Fail(err, "no folder '" + folder.string() + "'");

  engine::storage::RecordStore store(folder, passPhrase);
  bool mainReadable = false;
  bool backupReadable = false;
  const std::string main = Describe(store, GameSaverConstant::g_identifier, mainReadable);
  const std::string backup = Describe(store, GameSaverConstant::g_identifierBackUp, backupReadable);
  out << "main   " << GameSaverConstant::g_identifier << ": " << main << "\n";
  out << "backup " << GameSaverConstant::g_identifierBackUp << ": " << backup << "\n";

  // The game's own order: main, then backup, then a new record.
  if (mainReadable) {
    out << "a load would use: main (" << GameSaverConstant::g_identifier << ")\n";
    return 0;
  }
  if (backupReadable) {
    out << "a load would use: backup (" << GameSaverConstant::g_identifierBackUp << ")\n";
    return 0;
  }
  out << "a load would use: a new record\n";
  // The report has already gone to `out` by now, so a failing check still shows why each of the
  // two files was rejected.
  return Fail(err, "no readable record in '" + folder.string() + "'");
}

}  // namespace SaveFileTool
