#pragma once
// Small ITEMS and LEVEL tables for one test, written where the loader finds them ("Data/...").
#include <cstdint>
#include <utility>
#include <vector>

#include "data/tables/ITEMS.h"
#include "data/tables/LEVEL.h"
#include "data/tables/TableCodec.h"
#include "game/data/TempContentRoot.h"

namespace savetest {

struct ItemRow {
  std::int32_t id;
  std::int32_t initCount;
};
struct LevelRow {
  std::int32_t id;
  std::int32_t nextId;
};

class SaveTables {
 public:
  SaveTables(const std::vector<ItemRow>& items, const std::vector<LevelRow>& levels) {
    ITEMS itemTable;
    for (const ItemRow& r : items) {
      ITEMS_DATA row;
      row.ID = r.id;
      row.INIT_COUNT = r.initCount;
      itemTable.Para.TryAdd(r.id, row);
    }
    LEVEL levelTable;
    for (const LevelRow& r : levels) {
      LEVEL_DATA row;
      row.ID = r.id;
      row.NEXT_ID = r.nextId;
      levelTable.Para.TryAdd(r.id, row);
    }
    m_root.Write("Data/ITEMS", EncodeTable(itemTable));
    m_root.Write("Data/LEVEL", EncodeTable(levelTable));
  }

 private:
  farmtest::TempContentRoot m_root;
};

// The coin and one more item; three levels in a chain.
inline std::vector<ItemRow> StandardItems() { return {{2010101, 50}, {2010102, 3}}; }
inline std::vector<LevelRow> StandardLevels() { return {{3010101, 3010102}, {3010102, 3010103}, {3010103, 0}}; }

}  // namespace savetest
