#pragma once
// Every item kind of the game, by item id: the ITEMS table, loaded on first access.
// Throws StartupError when Data/ITEMS is missing or undecodable (see ProcessTable).
#include "data/loader/ProcessTable.h"
#include "data/tables/ITEMS.h"

class DICT_ITEMS {
 public:
  static const TableDictionary<ITEMS_DATA>& Para() { return ProcessTable<ITEMS>::Para(); }
};
