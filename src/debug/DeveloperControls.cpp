#include "debug/DeveloperControls.h"

#include "platform/storage/settings/Settings.h"

DeveloperControls& DeveloperControls::Get() { return engine::World::Current().GetSystem<DeveloperControls>(); }

bool DeveloperControls::IsOn() {
  if (on_ < 0) on_ = engine::Settings::GetInt(kSettingKey, 0) == 1 ? 1 : 0;
  return on_ == 1;
}
