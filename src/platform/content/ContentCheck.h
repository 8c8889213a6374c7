#pragma once
// What a component checks of itself once its content is read (Component::Validate): every field
// and reference of the load is set, the objects stand in their final hierarchy, and nothing has
// woken yet. A check that fails refuses the whole load with one ContentError naming the file, the
// object and the field, exactly like a field of the wrong type:
//
//   void Box::Validate(engine::ContentCheck& check) {
//     if (m_maxPutCount < 1) check.Fail("m_maxPutCount", "a box needs at least one egg slot");
//   }
//   -> "templates/Box.json: object 'Box', field 'Box.m_maxPutCount': a box needs at least one egg slot"
//
// Objects are named as their file names them: a scene's objects by their path from the scene's
// top-level entry, a placed template's objects by their path in the placing file, a template
// copy's objects from the template's root.
#include <string>

namespace engine {

class Component;
class GameObject;
class Transform;

class ContentCheck {
 public:
  // Checks the objects below `base` (the staging holder or the template library), which stand for
  // `file`.
  ContentCheck(std::string file, const Transform& base) : file_(std::move(file)), base_(&base) {}

  const std::string& file() const { return file_; }
  // The component being checked.
  const Component& component() const { return *current_; }
  // An object of this load as the file names it ("GameMgr/Areas/Rack1").
  std::string PathOf(const GameObject& object) const;

  // Refuses the load at the component being checked; `field` is its field's name ("m_maxPutCount")
  // and is shown as "Box.m_maxPutCount" (empty: the object as a whole).
  [[noreturn]] void Fail(const std::string& field, const std::string& detail) const;
  // Refuses the load at another component of the same load (a duplicate found further on).
  [[noreturn]] void Fail(const Component& at, const std::string& field, const std::string& detail) const;

  // Runs Validate of every component below the base's child `root` and its descendants, inactive
  // ones included, in hierarchy order; throws ContentError at the first that fails.
  void Run(GameObject& root);

 private:
  std::string file_;
  const Transform* base_;
  const Component* current_ = nullptr;
};

}  // namespace engine
