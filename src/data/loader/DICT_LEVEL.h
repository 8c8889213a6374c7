#pragma once
// Every level of the game, by level id: the LEVEL table, loaded on first access.
// Throws StartupError when Data/LEVEL is missing or undecodable (see ProcessTable).
#include "data/loader/ProcessTable.h"
#include "data/tables/LEVEL.h"

class DICT_LEVEL {
 public:
  static const TableDictionary<LEVEL_DATA>& Para() { return ProcessTable<LEVEL>::Para(); }
};
