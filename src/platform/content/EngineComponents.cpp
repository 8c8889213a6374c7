#include "platform/content/EngineComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  // Each facility adds its types through its own RegisterXComponents(registry) hook, called here.
  (void)registry;
}

}  // namespace engine
