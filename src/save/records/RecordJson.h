#pragma once
// The stored form of the record tree: one JSON object per record, keyed by the field names
// (name, saveTimeStamp, bag, items, itemID, count, levels, currentLevelID, levelID, score,
// bestScore, levelState, otherRecord, m_isFirstGame); lists are arrays, levelState is its number.
//
// Reading is strict about shape: a document is a record only when every field is present with its
// type (integers within int32, levelState a known state). Anything else is RecordShapeError, so a
// damaged file that happens to decipher into some JSON counts as unreadable and the loader falls
// back instead of handing the game a half-filled tree. Keys the game does not know are ignored.
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "save/records/ObjPlayer.h"

class RecordShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

nlohmann::json RecordToJson(const ObjPlayer& player);
// Throws RecordShapeError naming the first field that is missing or of the wrong kind.
std::unique_ptr<ObjPlayer> RecordFromJson(const nlohmann::json& document);
