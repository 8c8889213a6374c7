#include "runtime/events/EventCenter.h"

#include "platform/loop/World.h"

std::map<EventCenter::Key, EventCenter::Entry>& EventCenter::Table() {
  static std::map<Key, Entry> eventDic;
  static const bool resetRegistered = [] {
    // A new world is a new run: no callback of the last one survives into it.
    engine::RegisterWorldReset([] { eventDic.clear(); });
    return true;
  }();
  (void)resetRegistered;
  return eventDic;
}
