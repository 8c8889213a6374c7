/*
 * Turns the entries of one parsed file into objects in two phases. BuildEntry creates objects and
 * components depth first and reads their plain values, while noting ids, top-level objects, wanted
 * parents and field blocks. Complete then attaches the parents and reads the reference fields,
 * when every target exists. It must run once, after the last BuildEntry. The notes point into the
 * JSON document and at the created objects, so both must outlive the build.
 */
#include "platform/content/ContentFileBuild.h"

#include <set>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentError.h"
#include "platform/object/GameObject.h"

namespace engine {

using nlohmann::json;

namespace {

// The plain properties of an object entry, read through the same field reader as components.
struct TransformProperties {
  // These defaults are an identity pose; ReadProperties replaces them with the object's own pose
  // before reading.
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 scale{1.f};
  void reflect(FieldVisitor& v) {
    Field(v, "position", position);
    Field(v, "rotation", rotation);
    Field(v, "scale", scale);
  }
};

struct ObjectProperties {
  std::string name;
  std::string tag;
  std::int32_t layer = 0;
  bool active = true;
  TransformProperties transform;
  void reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "tag", tag);
    Field(v, "layer", layer);
    Field(v, "active", active);
    Field(v, "transform", transform);
  }
};

// Must list the same keys as ObjectProperties::reflect: a key missing here is refused as unknown,
// and one missing there would be accepted but not read.
const std::set<std::string> kPropertyKeys = {"name", "tag", "layer", "active", "transform"};
const std::set<std::string> kObjectKeys = {"id", "parent", "components", "children"};
// A placement takes no "components" or "children": those come from the template and are changed
// through "overrides".
const std::set<std::string> kPlacementKeys = {"template", "id", "parent", "overrides"};
const std::set<std::string> kComponentKeys = {"type", "enabled", "fields"};

// Without a parent path the name stands alone; "Areas" and "Rack1" give "Areas/Rack1".
std::string Join(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

}  // namespace

ContentFileBuild::ContentFileBuild(ContentBuilder& builder, std::string file)
    : builder_(builder), file_(std::move(file)) {}

void ContentFileBuild::Fail(const std::string& object, const std::string& field, const std::string& detail) const {
  throw ContentError(file_, object, field, detail);
}

// The key "template" decides between placing a template and building an object. An empty
// parentPath marks a top-level entry, and the path is also what error messages show.
GameObject* ContentFileBuild::BuildEntry(const json& entry, Transform& parent, const std::string& parentPath) {
  if (!entry.is_object()) Fail(Join(parentPath, "?"), "", "an object entry must be a JSON object, got " + entry.dump());
  return entry.contains("template") ? BuildPlacement(entry, parent, parentPath) : BuildObject(entry, parent, parentPath);
}

// Starts from the object's current values, so a key the entry omits leaves that property as it
// was. That matters for placements and overrides: an entry with just a position keeps the
// template's name, rotation and scale.
void ContentFileBuild::ReadProperties(GameObject& go, const json& entry, const std::string& path) {
  ObjectProperties p;
  p.name = go.name();
  p.tag = go.tag();
  p.layer = go.layer();
  p.active = go.activeSelf();
  Transform& t = go.transform();
  p.transform = {t.localPosition(), t.localRotation(), t.localScale()};
  try {
    // Read in place: the reader looks up only the property keys, and every other key of the entry
    // was checked by its caller (a nested "transform" is checked for unknown keys as it is read).
    JsonFieldReader reader(entry, JsonFieldReader::Pass::Values, "");
    p.reflect(reader);
  } catch (const FieldError& e) {
    // Properties are named as they are written ("transform.position"), not as "<owner>.name".
    Fail(path, e.field().substr(e.field().front() == '.' ? 1 : 0), e.detail());
  }
  // Applied after the whole entry has been read, so a bad value leaves the object unchanged.
  go.setName(p.name);
  go.setTag(p.tag);
  go.setLayer(p.layer);
  go.SetActive(p.active);
  t.setLocalPosition(p.transform.position);
  t.setLocalRotation(p.transform.rotation);
  t.setLocalScale(p.transform.scale);
}

// Notes what later lookups need: top-level objects for paths, ids for "#id" references, and the
// wanted parent, which is resolved in Complete because it may come later in the file.
void ContentFileBuild::Register(GameObject& go, const json& entry, const std::string& path, bool topLevel) {
  // Equal names are accepted here; FindPath refuses them once a path depends on one.
  if (topLevel) roots_.emplace_back(path, &go);
  if (auto id = entry.find("id"); id != entry.end()) {
    if (!id->is_string() || id->get<std::string>().empty()) Fail(path, "id", "an id must be a non-empty string");
    // emplace does not replace an existing id, so its false result reveals the duplicate.
    if (!ids_.emplace(id->get<std::string>(), &go).second)
      Fail(path, "id", "the id '" + id->get<std::string>() + "' is used twice in this file");
  }
  if (auto p = entry.find("parent"); p != entry.end()) {
    if (!topLevel) Fail(path, "parent", "a nested object already has its parent; \"parent\" is for top-level entries");
    if (!p->is_string()) Fail(path, "parent", "expected \"#id\" or a path, got " + p->dump());
    // Keeps a pointer to the JSON value, not a copy; the builder holds the document for the run.
    parents_.push_back({&go, &*p, path});
  }
}

GameObject* ContentFileBuild::BuildObject(const json& entry, Transform& parent, const std::string& parentPath) {
  // The name is needed early for the path in messages. A value that is not a string is left to
  // ReadProperties.
  std::string name = "GameObject";
  if (auto n = entry.find("name"); n != entry.end() && n->is_string()) name = n->get<std::string>();
  const std::string path = Join(parentPath, name);
  for (const auto& [key, value] : entry.items())
    if (!kPropertyKeys.count(key) && !kObjectKeys.count(key)) Fail(path, key, "an object entry has no key of that name");

  GameObject* go = GameObject::Create(name, &parent);
  ReadProperties(*go, entry, path);
  Register(*go, entry, path, parentPath.empty());
  if (auto list = entry.find("components"); list != entry.end()) AddComponents(*go, *list, path);
  if (auto kids = entry.find("children"); kids != entry.end()) {
    if (!kids->is_array()) Fail(path, "children", "expected a list of object entries");
    // The child gets this object's path as its parentPath, so Register treats it as nested and
    // refuses a "parent" key.
    for (const auto& child : *kids) BuildEntry(child, go->transform(), path);
  }
  return go;
}

void ContentFileBuild::AddComponents(GameObject& go, const json& list, const std::string& path) {
  if (!list.is_array()) Fail(path, "components", "expected a list of components");
  const ComponentRegistry& registry = ComponentRegistry::Global();
  for (const auto& entry : list) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      Fail(path, "components", "a component entry needs a \"type\" name, got " + entry.dump());
    const std::string type = entry["type"].get<std::string>();
    for (const auto& [key, value] : entry.items())
      if (!kComponentKeys.count(key)) Fail(path, type + "." + key, "a component entry has no key of that name");
    std::unique_ptr<Component> made = registry.Create(type);
    if (!made) Fail(path, type, "unknown component type '" + type + "'");
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
      if (!enabled->is_boolean()) Fail(path, type + ".enabled", "expected true or false, got " + enabled->dump());
      // Set before the component is attached, so the object receives it in its final enabled
      // state.
      made->setEnabled(enabled->get<bool>());
    }
    // Ownership passes to the object; c stays as a plain pointer for reading the fields.
    Component* c = go.AddComponentInstance(std::move(made));
    if (auto fields = entry.find("fields"); fields != entry.end()) ReadValues(*c, *fields, path);
  }
}

// Reads the plain values now and queues the same block for the reference pass in Complete.
// Component entries and overrides both come through here.
void ContentFileBuild::ReadValues(Component& c, const json& fields, const std::string& objectPath) {
  try {
    JsonFieldReader::Read(c, fields, JsonFieldReader::Pass::Values);
  } catch (const FieldError& e) {
    Fail(objectPath, e.field(), e.detail());
  }
  blocks_.push_back({&c, &fields, objectPath});
}

// BuildTemplate returns a copy whose own parents and references are already resolved. This entry's
// properties and overrides are then laid over it, and their references resolve among the objects
// of the placing file.
GameObject* ContentFileBuild::BuildPlacement(const json& entry, Transform& parent, const std::string& parentPath) {
  const json& templateValue = entry["template"];
  std::string name = "?";
  if (auto n = entry.find("name"); n != entry.end() && n->is_string()) name = n->get<std::string>();
  if (!templateValue.is_string()) Fail(Join(parentPath, name), "template", "expected a template path, got " + templateValue.dump());
  GameObject* instance = nullptr;
  try {
    instance = builder_.BuildTemplate(templateValue.get<std::string>(), parent);
  } catch (const ContentError& e) {
    // The fault is in the template; say where it was placed, in the same one message.
    throw ContentError(e.file(), e.object(), e.field(),
                       e.detail() + " (placed in " + file_ + " at '" + Join(parentPath, name) + "')");
  }
  // An entry without a name goes by the name of the template's root.
  if (name == "?") name = instance->name();
  const std::string path = Join(parentPath, name);
  for (const auto& [key, value] : entry.items())
    if (!kPropertyKeys.count(key) && !kPlacementKeys.count(key)) Fail(path, key, "a template entry has no key of that name");
  ReadProperties(*instance, entry, path);
  Register(*instance, entry, path, parentPath.empty());
  if (auto overrides = entry.find("overrides"); overrides != entry.end()) {
    if (!overrides->is_object()) Fail(path, "overrides", "expected an object of \"Path:Component\" keys");
    // nlohmann's json iterates keys in sorted order, not file order, so "Door" is applied before
    // "Door:Box". If an override renames an object, later keys must use the new name.
    for (const auto& [key, value] : overrides->items()) ApplyOverride(*instance, key, value, path);
  }
  return instance;
}

void ContentFileBuild::ApplyOverride(GameObject& instance, const std::string& key, const json& value,
                                     const std::string& instancePath) {
  // "Rack1/Door:Box" means the component Box on the object Rack1/Door below the instance, ":Box"
  // one on the instance itself, and "Rack1/Door" without a colon the properties of that object.
  const auto colon = key.find(':');
  const std::string objectPart = key.substr(0, colon);
  const std::string objectPath = objectPart.empty() ? instancePath : Join(instancePath, objectPart);
  GameObject* target = &instance;
  if (!objectPart.empty()) {
    try {
      // FindBelow throws when a name is ambiguous and returns null when it is missing, so the two
      // cases are reported separately.
      target = FindBelow(instance, objectPart, objectPart);
    } catch (const std::exception& e) {
      Fail(instancePath, "overrides." + key, e.what());
    }
    if (!target) Fail(instancePath, "overrides." + key, "the template has no object '" + objectPart + "'");
  }
  if (colon == std::string::npos) {
    for (const auto& [k, v] : value.items())
      if (!kPropertyKeys.count(k)) Fail(objectPath, k, "an object override has no key of that name");
    ReadProperties(*target, value, objectPath);
    return;
  }
  const std::string type = key.substr(colon + 1);
  // If the object has several components of this type, the first one gets the override.
  for (const auto& c : target->components())
    if (ContentTypeName(*c) == type) {
      ReadValues(*c, value, objectPath);
      return;
    }
  Fail(objectPath, "overrides." + key, "the object has no " + type + " to override");
}

// Follows the path one name at a time through the children: "Areas/Rack1" takes "Areas", moves
// start to 6, then takes "Rack1" and stops. All children of a level are compared, because a second
// match is an error rather than a choice.
GameObject* ContentFileBuild::FindBelow(GameObject& from, const std::string& relativePath, const std::string& whole) {
  GameObject* node = &from;
  std::size_t start = 0;
  // With <= a trailing slash still yields one last, empty name, so "Areas/" does not pass for
  // "Areas".
  while (start <= relativePath.size()) {
    const auto slash = relativePath.find('/', start);
    const std::string part = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    GameObject* next = nullptr;
    for (const auto& child : node->children())
      if (child->name() == part) {
        if (next) throw std::runtime_error("the path '" + whole + "' names more than one object; give one an id");
        next = child.get();
      }
    if (!next) return nullptr;
    node = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return node;
}

// The first name is looked up among the top-level entries as registered, even after Complete has
// moved one under a parent. The rest follows the current hierarchy, including objects attached
// meanwhile.
GameObject* ContentFileBuild::FindPath(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string first = path.substr(0, slash);
  GameObject* root = nullptr;
  for (const auto& [name, go] : roots_)
    if (name == first) {
      if (root) throw std::runtime_error("the path '" + path + "' names more than one object; give one an id");
      root = go;
    }
  if (!root || slash == std::string::npos) return root;
  return FindBelow(*root, path.substr(slash + 1), path);
}

// Accepts three forms: an object with "template" gives the library copy, "#rack:Box" the object
// with id rack and the component name Box, and "Areas/Rack1" an object by path. The component name
// is passed on without being looked up here; empty means the object itself.
RefTarget ContentFileBuild::Resolve(const json& value) {
  if (value.is_object()) return {builder_.Prototype(value["template"].get<std::string>()), ""};
  const std::string text = value.get<std::string>();
  const auto colon = text.find(':');
  const std::string objectPart = text.substr(0, colon);
  RefTarget target;
  if (colon != std::string::npos) target.component = text.substr(colon + 1);
  if (!objectPart.empty() && objectPart.front() == '#') {
    auto it = ids_.find(objectPart.substr(1));
    if (it == ids_.end()) throw std::runtime_error("reference '" + text + "' does not resolve: no object has that id");
    target.object = it->second;
  } else {
    target.object = FindPath(objectPart);
    if (!target.object) throw std::runtime_error("reference '" + text + "' does not resolve: no object at that path");
  }
  return target;
}

// Parents come first because paths in references are followed through the hierarchy the parents
// produce.
void ContentFileBuild::Complete() {
  for (const PendingParent& p : parents_) {
    RefTarget target;
    try {
      target = Resolve(*p.value);
    } catch (const std::exception& e) {
      Fail(p.objectPath, "parent", e.what());
    }
    if (!target.component.empty()) Fail(p.objectPath, "parent", "a parent is an object, not a component");
    // Catches loops as they would close: if A names B as parent and B names A, A is attached below
    // B first, and B is then refused because A already lies below it.
    if (target.object->transform().IsChildOf(p.object->transform()))
      Fail(p.objectPath, "parent", "an object cannot be placed below itself");
    p.object->transform().SetParent(&target.object->transform(), false);
  }
  // Resolving may build a prototype, but that happens in a separate ContentFileBuild, so blocks_
  // does not change during the loop.
  const RefResolver resolver = [this](const json& value) { return Resolve(value); };
  for (const FieldBlock& block : blocks_) {
    try {
      JsonFieldReader::Read(*block.component, *block.fields, JsonFieldReader::Pass::References, resolver);
    } catch (const FieldError& e) {
      Fail(block.objectPath, e.field(), e.detail());
    }
  }
}

}  // namespace engine
