/*
 * Each call makes its own builder and drops it on return, so the two entry points share no builder
 * state between loads.
 */
#include "platform/content/ContentLoader.h"

#include "platform/content/ContentBuilder.h"

namespace engine {

std::vector<GameObject*> LoadSceneFile(std::string_view file) {
  ContentBuilder builder;
  return builder.BuildScene(std::string(file));
}

GameObject* InstantiateTemplate(std::string_view templatePath, Transform* parent) {
  ContentBuilder builder;
  return builder.BuildTemplateCopy(std::string(templatePath), parent);
}

}  // namespace engine
