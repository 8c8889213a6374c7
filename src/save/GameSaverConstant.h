#pragma once
// The names of the record files.
#include <string>
#include <vector>

class GameSaverConstant {
 public:
  static inline const std::string g_identifier = "SaveData_1";
  static inline const std::string g_identifierBackUp = g_identifier + "_BackUp";
  // The record's key for the number of the save point it belongs to (see SavePoint). Files of
  // earlier versions have none; readers that do not know it ignore it.
  static inline const std::string g_savePointKey = "savePoint";
  // Suffix of the copy a load keeps of a record file it could not read.
  static inline const std::string g_unreadableSuffix = ".unreadable";
  // Record files of earlier versions that a load deletes. None yet.
  static inline const std::vector<std::string> m_oldSaveDataName = {};
};
