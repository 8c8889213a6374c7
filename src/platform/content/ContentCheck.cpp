/*
 * Runs the components' own checks over a hierarchy and turns any failure into a ContentError that
 * says where it happened. Run sets current_ before each Validate, and Fail reads it to name the
 * object and field.
 */
#include "platform/content/ContentCheck.h"

#include <exception>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/JsonFieldReader.h"
#include "platform/object/GameObject.h"

namespace engine {

namespace {

// An empty field stays empty, so the message leaves out its field part.
std::string Qualified(const Component& component, const std::string& field) {
  return field.empty() ? std::string() : ContentTypeName(component) + "." + field;
}

}  // namespace

std::string ContentCheck::PathOf(const GameObject& object) const {
  std::vector<const GameObject*> chain;
  // Climbs from the object and stops below base_, so the base's name is left out; the chain is
  // then joined in reverse, root first.
  for (const GameObject* go = &object; go && &go->transform() != base_; go = go->parentObject()) chain.push_back(go);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (path.empty() ? "" : "/") + (*it)->name();
  return path;
}

// Valid only during Run, since current_ is null outside it.
void ContentCheck::Fail(const std::string& field, const std::string& detail) const { Fail(*current_, field, detail); }

void ContentCheck::Fail(const Component& at, const std::string& field, const std::string& detail) const {
  throw ContentError(file_, PathOf(at.gameObject()), Qualified(at, field), detail);
}

void ContentCheck::Run(GameObject& root) {
  std::vector<Component*> components;
  root.VisitDepthFirst(true, [&](const GameObject& go) {
    for (const auto& c : go.components()) components.push_back(c.get());
    return true;
  });
  for (Component* c : components) {
    current_ = c;
    try {
      c->Validate(*this);
    } catch (const ContentError&) {
      // Already names its place; the handler below would wrap it a second time and lose the field.
      throw;
    } catch (const std::exception& e) {
      // A check that could not even look (a file it reads is unreadable) refuses the load too.
      throw ContentError(file_, PathOf(c->gameObject()), "", e.what());
    }
  }
  current_ = nullptr;
}

}  // namespace engine
