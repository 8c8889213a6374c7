/*
 * Finds the library by scanning the scene's roots on each call, so no pointer to it is cached, and
 * makes one only when the scan fails.
 */
#include "platform/content/TemplateLibrary.h"

#include "platform/scene/SceneManager.h"

namespace engine {

TemplateLibrary* TemplateLibrary::Find() {
  Scene& scene = SceneManager::Get().SceneForNewObjects();
  for (GameObject* root : scene.GetRootGameObjects())
    if (root->name() == kRootName)
      if (auto* library = root->GetComponent<TemplateLibrary>()) return library;
  return nullptr;
}

std::pair<TemplateLibrary*, bool> TemplateLibrary::FindOrCreate() {
  if (TemplateLibrary* found = Find()) return {found, false};
  GameObject* root = GameObject::Create(kRootName);
  // Deactivated before the component is added, so the library joins a root that is already
  // inactive.
  root->SetActive(false);
  return {root->AddComponent<TemplateLibrary>(), true};
}

GameObject* TemplateLibrary::Get(const std::string& templateFile) const {
  auto it = prototypes_.find(templateFile);
  return it == prototypes_.end() ? nullptr : it->second.get();
}

}  // namespace engine
