#pragma once
// Reading and writing one record file through the record-file package: the tree as its stored
// JSON, checked for shape on the way in.
#include <memory>
#include <string_view>

#include "platform/storage/record/RecordStore.h"
#include "save/records/ObjPlayer.h"

// The tree stored under `identifier`; nullptr when there is no such file. Throws
// engine::storage::RecordError when the file cannot be read or deciphered or is not JSON, and
// RecordShapeError when the JSON is not a record or holds a value the game never writes (a
// negative item count) (both derive from std::runtime_error).
std::unique_ptr<ObjPlayer> LoadRecordFile(engine::storage::RecordStore& store, std::string_view identifier);

// Throws RecordShapeError when the tree holds a value the game never writes (a negative item
// count); `identifier` names the record in the message.
void RefuseImpossibleValues(const ObjPlayer& tree, std::string_view identifier);

// Replaces the file atomically and syncs its folder. Throws engine::storage::RecordError when the
// file could not be replaced (the old file is then kept); an unconfirmed result means it was
// replaced but the folder sync failed (the store has warned).
engine::storage::Durability SaveRecordFile(engine::storage::RecordStore& store, std::string_view identifier,
                                           const ObjPlayer& tree);

