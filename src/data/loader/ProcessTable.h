#pragma once
// The process-wide copy of one table that DICT_ITEMS and DICT_LEVEL share out: loaded through
// DataLoader on first access, then kept (rows live as long as the process; callers get references).
// A new engine::World forgets it, so every test world starts like a new process.
//
// The game cannot run without these tables, so an access when the table is missing or undecodable
// throws StartupError. The outcome of the one load is kept: a failed table is not read again.
#include <optional>
#include <string>

#include "data/loader/DataLoader.h"
#include "data/loader/StartupError.h"
#include "data/tables/TableType.h"
#include "platform/loop/World.h"

template <class TableT>
class ProcessTable {
 public:
  using Dictionary = decltype(TableT::Para);

  static const Dictionary& Para() {
    State& state = Get();
    if (!state.tried) {
      state.tried = true;
      state.table = DataLoader::Load<TableT>();
    }
    if (!state.table) {
      const std::string name(TableTraits<TableT>::Name);
      throw StartupError("the game can not start: the " + name + " table (" + DataLoader::ResourcePathOf(name) +
                         ") is missing or can not be read");
    }
    return state.table->Para;
  }

 private:
  struct State {
    bool tried = false;
    std::optional<TableT> table;
  };

  static State& Get() {
    static State state;
    static const bool registered = [] {
      engine::RegisterWorldReset([] { state = State{}; });
      return true;
    }();
    (void)registered;
    return state;
  }
};
