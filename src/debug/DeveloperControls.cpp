#include "debug/DeveloperControls.h"

#include "feedback/StoredSwitch.h"

DeveloperControls& DeveloperControls::Get() { return engine::World::Current().GetSystem<DeveloperControls>(); }

bool DeveloperControls::IsOn() {
  // Absent or anything but 1: off; a value of another kind says so in one line.
  if (on_ < 0) on_ = StoredSwitch::Read(kSettingKey, false) ? 1 : 0;
  return on_ == 1;
}
