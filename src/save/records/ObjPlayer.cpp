/*
 * Copies the tree through its members' own copy constructors and refreshes it from the tables;
 * Init may be repeated, since existing entries are kept.
 */
#include "save/records/ObjPlayer.h"

#include "runtime/time/TimeHelper.h"

ObjPlayer::ObjPlayer(const ObjPlayer& other)
    : ObjBase(other),
      name(other.name),
      saveTimeStamp(other.saveTimeStamp),
      bag(other.bag),
      levels(other.levels),
      otherRecord(other.otherRecord) {}

void ObjPlayer::Init() {
  saveTimeStamp = KV::TimeHelper::GetTimeStamp();
  levels.Init();
  bag.Init();
  otherRecord.Init();
}
