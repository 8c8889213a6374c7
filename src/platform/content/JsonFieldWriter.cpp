/*
 * Builds a JSON tree while a component's declaration calls the visitor once per field. A stack of
 * pointers into that tree marks the container being filled: scalars land in its top, while lists
 * and structs push a new container, let their contents visit the same writer, then pop it.
 */
#include "platform/content/JsonFieldWriter.h"

#include "platform/content/JsonFieldReader.h"
#include "platform/object/GameObject.h"

namespace engine {

using nlohmann::json;

json ScenePathOf(Object* target) {
  if (!target) return nullptr;
  const auto* component = dynamic_cast<Component*>(target);
  const GameObject* go = component ? &component->gameObject() : dynamic_cast<GameObject*>(target);
  if (!go) return nullptr;
  std::string path = go->name();
  // Each parent goes in front: "Child" becomes "Root/Child", and a component then adds its
  // ":Type".
  for (const GameObject* p = go->parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
  if (component) path += ":" + ContentTypeName(*component);
  return path;
}

JsonFieldWriter::JsonFieldWriter(RefNamer namer) : namer_(std::move(namer)) { stack_.push_back(&root_); }

json JsonFieldWriter::Write(Component& component, const RefNamer& namer) {
  JsonFieldWriter writer(namer);
  component.reflect(writer);
  return writer.root_;
}

void JsonFieldWriter::Put(const char* name, json value) {
  json& node = *stack_.back();
  // List elements are appended in visiting order and their name is ignored.
  if (node.is_array()) node.push_back(std::move(value));
  else node[name] = std::move(value);
}

void JsonFieldWriter::VisitEnum(const char* name, std::int32_t& value, const std::vector<std::string>& names) {
  // A value with no enumerator name, such as 5 among two names, is kept as its integer.
  if (value >= 0 && static_cast<std::size_t>(value) < names.size()) Put(name, names[static_cast<std::size_t>(value)]);
  else Put(name, value);
}

void JsonFieldWriter::VisitList(const char* name, ListAccess& list) {
  Put(name, json::array());
  json& node = *stack_.back();
  json* array = node.is_array() ? &node.back() : &node[name];
  // This pointer stays valid because the parent gains no entries until the pop.
  stack_.push_back(array);
  for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
  stack_.pop_back();
}

void JsonFieldWriter::VisitStruct(const char* name, const std::function<void(FieldVisitor&)>& visitFields) {
  Put(name, json::object());
  json& node = *stack_.back();
  json* object = node.is_array() ? &node.back() : &node[name];
  stack_.push_back(object);
  visitFields(*this);
  stack_.pop_back();
}

}  // namespace engine
