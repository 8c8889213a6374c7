#pragma once
// Saves that could not be read, kept aside before a new game writes anything: each in
// "<data folder>/KeptSaves/<n>" (n counting up), with copies of the record files, a consistent
// copy of the key/value store (or the damaged store itself, moved) and a line saying why. The
// newest three are kept. A kept store carries its save point's number and its enciphered record
// copy, so a later start can tell which one is the player's farm and put it back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "save/GameSaverStorage.h"
#include "save/KvSaveBatch.h"

class KeptSaves {
 public:
  static inline const std::string kFolder = "KeptSaves";
  static constexpr int kCopies = 3;
  // Whether a kept store is the one to put back: its save point's number (none in stores of
  // earlier versions) and whether its record copy reads with the current pass phrase.
  using Wanted = std::function<bool(const std::optional<std::int64_t>& number, bool copyReadable)>;

  KeptSaves(std::filesystem::path dataFolder, KvSaveBatch& live, GameSaverStorage& files);

  // Keeps what the data folder holds now; a store the live batch found damaged is moved, not copied.
  void Keep(const std::string& why);
  // Puts back the newest kept store `wanted` accepts, keeping the live files first; the kept
  // folder it came from goes. False when none is wanted (or it could not be put back).
  bool RestoreNewest(const Wanted& wanted);

 private:
  std::filesystem::path m_data;
  KvSaveBatch& m_live;
  GameSaverStorage& m_files;
};
