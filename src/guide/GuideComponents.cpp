/*
 * Binds two guide classes to string names; renaming one here would orphan data using it.
 */
#include "guide/GuideComponents.h"

#include "guide/FirstLoopGuide.h"
#include "guide/ZoneMark.h"
#include "platform/content/ComponentRegistry.h"

void RegisterGuideComponents(engine::ComponentRegistry& registry) {
  registry.Register<FirstLoopGuide>("FirstLoopGuide");
  registry.Register<ZoneMark>("ZoneMark");
}
