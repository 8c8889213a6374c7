/*
 * Converts the player's tree to its stored JSON and back. RecordToJson builds the document
 * directly, while RecordFromJson walks it with nested Readers that check the presence, kind and
 * range of the fields it reads and carry a path for the error text. The first mismatch throws and
 * the half-built tree is dropped, so the caller gets a whole record or none. The key strings are
 * the file format, and both directions must agree on them.
 */
#include "save/records/RecordJson.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

using nlohmann::json;

nlohmann::json ItemToJson(const ObjItem& item) { return {{"itemID", item.itemID}, {"count", item.count}}; }

nlohmann::json LevelToJson(const ObjLevelRecord& record) {
  return {{"levelID", record.levelID},
          {"score", record.score},
          {"bestScore", record.bestScore},
          {"levelState", static_cast<int>(record.levelState)}};
}

// Walks a document, naming where it stands for the error text ("bag.items[3].count").
class Reader {
 public:
  Reader(const json& node, std::string where) : m_node(node), m_where(std::move(where)) {
    if (!m_node.is_object()) Fail(m_where.empty() ? "the record is not an object" : m_where + " is not an object");
  }

  const json& Field(const char* key, json::value_t kind, const char* kindName) const {
    auto it = m_node.find(key);
    // A missing key is an error, not a default, so a new field read this way would make files
    // saved without it fail to load. Extra keys go unnoticed.
    if (it == m_node.end()) Fail(Path(key) + " is missing");
    // The parser stores a non-negative integer such as 5 as number_unsigned, which a plain
    // comparison with number_integer would reject; is_number_integer accepts both forms. A value
    // written as 5.0 is a float and fails.
    const bool ok = kind == json::value_t::number_integer ? it->is_number_integer() : it->type() == kind;
    if (!ok) Fail(Path(key) + " is not " + kindName);
    return *it;
  }

  std::int32_t Int32(const char* key) const {
    const json& value = Field(key, json::value_t::number_integer, "an integer");
    // Unsigned and signed integers both land here; compare without converting first.
    if (value.is_number_unsigned()) {
      // 2147483647 passes and 2147483648 fails. Reading the value as int64 first could turn a huge
      // unsigned number negative and let it through.
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        Fail(Path(key) + " is outside int32");
      return static_cast<std::int32_t>(value.get<std::uint64_t>());
    }
    const std::int64_t wide = value.get<std::int64_t>();
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
      Fail(Path(key) + " is outside int32");
    return static_cast<std::int32_t>(wide);
  }
  std::string Text(const char* key) const { return Field(key, json::value_t::string, "a string").get<std::string>(); }
  bool Bool(const char* key) const { return Field(key, json::value_t::boolean, "a boolean").get<bool>(); }
  const json& Array(const char* key) const { return Field(key, json::value_t::array, "an array"); }
  Reader Object(const char* key) const {
    return Reader(Field(key, json::value_t::object, "an object"), Path(key));
  }
  // The root has an empty name, which avoids a leading dot: "levels" from the root, then
  // "levels.levels[0]", then "levels.levels[0].score".
  std::string Path(const std::string& key) const { return m_where.empty() ? key : m_where + "." + key; }

  [[noreturn]] static void Fail(const std::string& text) { throw RecordShapeError("record " + text); }

 private:
  // A reference, not a copy: the document must outlive the Reader, as it does throughout
  // RecordFromJson.
  const json& m_node;
  std::string m_where;
};

}  // namespace

nlohmann::json RecordToJson(const ObjPlayer& player) {
  json items = json::array();
  for (const auto& item : player.bag.items) items.push_back(ItemToJson(*item));
  json levels = json::array();
  for (const auto& record : player.levels.levels) levels.push_back(LevelToJson(*record));
  // A braced list becomes a JSON object only when each element is a pair starting with a string.
  // That is why the single "items" pair has double braces; with one pair of braces it would become
  // an array.
  return {{"name", player.name},
          {"saveTimeStamp", player.saveTimeStamp},
          {"bag", {{"items", std::move(items)}}},
          {"levels", {{"levels", std::move(levels)}, {"currentLevelID", player.levels.currentLevelID}}},
          {"otherRecord", {{"m_isFirstGame", player.otherRecord.m_isFirstGame}}}};
}

std::unique_ptr<ObjPlayer> RecordFromJson(const nlohmann::json& document) {
  const Reader root(document, "");
  auto player = std::make_unique<ObjPlayer>();
  player->name = root.Text("name");
  player->saveTimeStamp = root.Text("saveTimeStamp");

  const Reader bag = root.Object("bag");
  const json& items = bag.Array("items");
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Reader item(items[i], bag.Path("items[" + std::to_string(i) + "]"));
    // Ids are taken as stored, without a look at the tables. ObjPlayer::Init only adds what is
    // absent, so entries the tables have since dropped stay in the tree.
    player->bag.items.push_back(std::make_unique<ObjItem>(item.Int32("itemID"), item.Int32("count")));
  }

  const Reader levels = root.Object("levels");
  player->levels.currentLevelID = levels.Int32("currentLevelID");
  const json& records = levels.Array("levels");
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Reader level(records[i], levels.Path("levels[" + std::to_string(i) + "]"));
    auto record = std::make_unique<ObjLevelRecord>(level.Int32("levelID"));
    record->score = level.Int32("score");
    record->bestScore = level.Int32("bestScore");
    const std::int32_t state = level.Int32("levelState");
    // Checked before the cast, because a stored 3 would otherwise become a LevelState with no
    // enumerator. A state added after Passed needs this upper bound moved, or records holding it
    // will be refused.
    if (state < static_cast<int>(LevelState::Lock) || state > static_cast<int>(LevelState::Passed))
      Reader::Fail(level.Path("levelState") + " is not a level state");
    record->levelState = static_cast<LevelState>(state);
    player->levels.levels.push_back(std::move(record));
  }

  player->otherRecord.m_isFirstGame = root.Object("otherRecord").Bool("m_isFirstGame");
  return player;
}
