/*
 * Reads JSON into reflected fields, acting as the visitor that a component's reflect calls for
 * each field. A stack of frames follows the nesting of lists and structs, giving each value its
 * JSON node and its path for error messages. The same JSON is read in two passes: Values sets
 * plain data and sizes lists, References sets only references through the resolver. A field absent
 * from the JSON keeps its value, while a key that no field asked for is refused in the Values
 * pass.
 */
#include "platform/content/JsonFieldReader.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/object/GameObject.h"
#include "platform/object/TypeName.h"

namespace engine {

using nlohmann::json;

// Prefers the registered name, the one content files use, and falls back to the type's own name
// for unregistered components.
std::string ContentTypeName(const Component& component) {
  if (const std::string* name = ComponentRegistry::Global().NameOf(component)) return *name;
  return component.TypeName();
}

namespace {

// Longer values are cut to 37 characters plus three dots, so a message never quotes more than 40
// characters of JSON after the type name.
std::string Shown(const json& j) {
  std::string text = j.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return std::string(j.type_name()) + " " + text;
}

std::string FieldTypeName(const RefAccess& ref) {
  // Mangled names are for machines; show the class name.
  int status = 0;
  // The demangled text is allocated with malloc and has to be freed here; on failure it is null,
  // which free accepts. From "engine::Transform" only "Transform" is kept.
  char* text = abi::__cxa_demangle(ref.TargetTypeName(), nullptr, nullptr, &status);
  std::string full = status == 0 && text ? text : ref.TargetTypeName();
  std::free(text);
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

}  // namespace

// Fits a resolved target to the field's type. A named component must be the first of that name on
// the object and must fit, with no search for another. Without a name, the object itself is tried
// and then its components in order, so "Areas/Rack1" can fill an object field as well as a
// component field.
void AssignRef(RefAccess& ref, const RefTarget& target) {
  GameObject* go = target.object;
  if (!go) {
    ref.Set(nullptr);
    return;
  }
  if (!target.component.empty()) {
    for (const auto& c : go->components())
      if (ContentTypeName(*c) == target.component) {
        if (ref.Set(c.get())) return;
        throw std::runtime_error("'" + go->name() + ":" + target.component + "' is not a " + FieldTypeName(ref));
      }
    throw std::runtime_error("object '" + go->name() + "' has no " + target.component);
  }
  if (ref.Set(go)) return;
  for (const auto& c : go->components())
    if (ref.Set(c.get())) return;
  throw std::runtime_error("object '" + go->name() + "' has no " + FieldTypeName(ref));
}

// The bottom frame is the whole field block, and its path starts with the owner's name. Keeps a
// pointer to the JSON, which must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& fields, Pass pass, std::string owner, RefResolver resolver)
    : pass_(pass), resolver_(std::move(resolver)) {
  if (!fields.is_object()) throw FieldError(owner, "fields must be a JSON object, got " + Shown(fields));
  frames_.push_back({&fields, std::move(owner), {}});
}

void JsonFieldReader::Read(Component& component, const json& fields, Pass pass, const RefResolver& resolver) {
  JsonFieldReader reader(fields, pass, ContentTypeName(component), resolver);
  component.reflect(reader);
  reader.Finish();
}

// To be called after reflect, when every field has had its chance to claim its key. Nested structs
// are checked on their own as they close.
void JsonFieldReader::Finish() { CheckUnused(frames_.front()); }

// Catches misspelt keys. The References pass skips this, since the same block went through the
// check in the Values pass.
void JsonFieldReader::CheckUnused(const Frame& frame) const {
  if (pass_ != Pass::Values || !frame.node->is_object()) return;
  for (const auto& [key, value] : frame.node->items())
    if (!frame.used.count(key)) throw FieldError(frame.path + "." + key, "no field of that name");
}

// List elements arrive named "[2]" and are joined without a dot, giving paths such as
// "Owner.items[2].size".
std::string JsonFieldReader::PathOf(const char* name) const {
  const std::string& base = frames_.back().path;
  return name[0] == '[' ? base + name : base + "." + name;
}

void JsonFieldReader::Fail(const char* name, const std::string& detail) const { throw FieldError(PathOf(name), detail); }

void JsonFieldReader::WrongKind(const char* name, const char* expected, const json& got) const {
  Fail(name, std::string("expected ") + expected + ", got " + Shown(got));
}

// Looks the name up in the innermost frame only and marks the key as used, even if its value is
// refused later. For "[12]" the number is parsed from behind the bracket and stops at the closing
// one. A null result means absent, and callers then leave the field alone.
const json* JsonFieldReader::Find(const char* name) {
  Frame& frame = frames_.back();
  if (frame.node->is_array()) {
    // List elements come as "[i]".
    const std::size_t i = std::strtoul(name + 1, nullptr, 10);
    return i < frame.node->size() ? &(*frame.node)[i] : nullptr;
  }
  auto it = frame.node->find(name);
  if (it == frame.node->end()) return nullptr;
  frame.used.insert(name);
  return &*it;
}

// The pattern of all the plain visits: an absent field, or the References pass, leaves the value
// untouched, and a wrong type is refused without conversion.
void JsonFieldReader::Visit(const char* name, bool& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  if (!j->is_boolean()) WrongKind(name, "true or false", *j);
  value = j->get<bool>();
}

namespace {
// Parsed JSON stores 5 as unsigned and -5 as signed, so both kinds are handled; 5.0 is a
// floating-point number and is refused. The unsigned branch compares before casting, so a number
// above the signed 64-bit range cannot wrap to a negative. It skips lo, which holds because
// callers pass a lo of zero or less and a hi that is not negative.
bool WholeInRange(const json& j, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) return false;
    out = static_cast<std::int64_t>(u);
    return true;
  }
  if (!j.is_number_integer()) return false;
  out = j.get<std::int64_t>();
  return out >= lo && out <= hi;
}
// Beyond the float range a value would arrive as infinity.
bool FitsFloat(const json& j) {
  // For example, 1e39 is a valid double but above the largest float, about 3.4e38, so it is
  // refused.
  return j.is_number() && std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}
}  // namespace

void JsonFieldReader::Visit(const char* name, std::int32_t& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  std::int64_t v = 0;
  if (!WholeInRange(*j, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), v))
    WrongKind(name, "a 32-bit integer", *j);
  value = static_cast<std::int32_t>(v);
}

void JsonFieldReader::Visit(const char* name, std::int64_t& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  std::int64_t v = 0;
  if (!WholeInRange(*j, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), v))
    WrongKind(name, "a 64-bit integer", *j);
  value = v;
}

void JsonFieldReader::Visit(const char* name, float& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  if (!FitsFloat(*j)) WrongKind(name, "a number in the float range", *j);
  value = j->get<float>();
}

void JsonFieldReader::Visit(const char* name, double& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  if (!j->is_number()) WrongKind(name, "a number", *j);
  value = j->get<double>();
}

void JsonFieldReader::Visit(const char* name, std::string& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  if (!j->is_string()) WrongKind(name, "a string", *j);
  value = j->get<std::string>();
}

// Requires exactly N numbers. The caller's array may be partly written when this throws, which
// does no harm because callers build the field's value only after it returns.
template <int N>
void JsonFieldReader::ReadFloats(const char* name, const json& j, float (&out)[N], const char* expected) {
  if (!j.is_array() || j.size() != N) WrongKind(name, expected, j);
  for (int i = 0; i < N; ++i) {
    const json& element = j[static_cast<std::size_t>(i)];
    if (!element.is_number()) WrongKind(name, expected, j);
    if (!FitsFloat(element)) Fail(name, "element " + std::to_string(i) + " lies beyond the float range, got " + Shown(j));
    out[i] = element.get<float>();
  }
}

void JsonFieldReader::Visit(const char* name, Vec2& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  float f[2];
  ReadFloats(name, *j, f, "[x, y]");
  value = Vec2(f[0], f[1]);
}

void JsonFieldReader::Visit(const char* name, Vec3& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  float f[3];
  ReadFloats(name, *j, f, "[x, y, z]");
  value = Vec3(f[0], f[1], f[2]);
}

void JsonFieldReader::Visit(const char* name, Vec4& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  float f[4];
  ReadFloats(name, *j, f, "[x, y, z, w]");
  value = Vec4(f[0], f[1], f[2], f[3]);
}

void JsonFieldReader::Visit(const char* name, Quat& value) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  // The length alone tells the two forms apart: three numbers are Euler degrees and four a
  // quaternion. Any other value goes on to the four-number read, whose message names both forms.
  if (j->is_array() && j->size() == 3) {
    float f[3];
    ReadFloats(name, *j, f, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    value = math::FromEuler(Vec3(f[0], f[1], f[2]));
    return;
  }
  float f[4];
  ReadFloats(name, *j, f, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
  // The file order is x, y, z, w but the constructor wants w first, hence f[3] in front.
  // Normalizing turns hand-written numbers, such as 0, 0, 0, 2, into a unit rotation.
  value = glm::normalize(Quat(f[3], f[0], f[1], f[2]));
}

// A name is stored as its index in the list, so the names must stand for the values 0, 1, 2 and so
// on. Numbers are accepted too: with three names 2 passes and 3 does not. An enum without names
// takes any number from 0 up to the 32-bit limit.
void JsonFieldReader::VisitEnum(const char* name, std::int32_t& value, const std::vector<std::string>& names) {
  const json* j = Find(name);
  if (!j || pass_ != Pass::Values) return;
  if (j->is_string()) {
    const auto text = j->get<std::string>();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == text) {
        value = static_cast<std::int32_t>(i);
        return;
      }
    std::string known;
    for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
    Fail(name, "'" + text + "' is not one of " + (known.empty() ? std::string("the enumerators") : known));
  }
  std::int64_t v = 0;
  if (!WholeInRange(*j, 0, names.empty() ? std::numeric_limits<std::int32_t>::max()
                                          : static_cast<std::int64_t>(names.size()) - 1, v))
    WrongKind(name, "an enumerator name or value", *j);
  value = static_cast<std::int32_t>(v);
}

// The form is checked in both passes, so a malformed reference already fails in the Values pass.
// There null clears the field, while a string or template waits for the References pass, when its
// target can be looked up.
void JsonFieldReader::VisitRef(const char* name, RefAccess& ref) {
  const json* j = Find(name);
  if (!j) return;
  const bool templateForm = j->is_object() && j->size() == 1 && j->contains("template") && (*j)["template"].is_string();
  if (!j->is_null() && !j->is_string() && !templateForm)
    WrongKind(name, "a reference (null, \"#id\", \"Path:Component\" or {\"template\": ...})", *j);
  if (pass_ == Pass::Values) {
    if (j->is_null()) ref.Set(nullptr);
    return;
  }
  if (j->is_null()) return;
  if (!resolver_) Fail(name, "references cannot be resolved here");
  try {
    // Lookup and fitting throw plain exceptions without a field, and the second handler adds it. A
    // FieldError already names its field, so it is passed on first to keep it from being wrapped
    // again.
    AssignRef(ref, resolver_(*j));
  } catch (const FieldError&) {
    throw;
  } catch (const std::exception& e) {
    Fail(name, e.what());
  }
}

void JsonFieldReader::VisitList(const char* name, ListAccess& list) {
  const json* j = Find(name);
  if (!j) return;
  if (!j->is_array()) WrongKind(name, "a list", *j);
  // Only the Values pass sizes the list. The References pass must find the elements the first pass
  // filled, and the smaller of the two sizes below keeps it within both the list and the JSON.
  if (pass_ == Pass::Values) list.Resize(j->size());
  frames_.push_back({j, PathOf(name), {}});
  const std::size_t n = std::min(list.Size(), j->size());
  for (std::size_t i = 0; i < n; ++i) list.VisitElement(i, *this);
  frames_.pop_back();
}

// An absent struct is skipped whole, so its fields keep their values. Unknown keys are checked
// before the frame is popped, because the record of used keys goes with it.
void JsonFieldReader::VisitStruct(const char* name, const std::function<void(FieldVisitor&)>& visitFields) {
  const json* j = Find(name);
  if (!j) return;
  if (!j->is_object()) WrongKind(name, "an object of fields", *j);
  frames_.push_back({j, PathOf(name), {}});
  visitFields(*this);
  CheckUnused(frames_.back());
  frames_.pop_back();
}

}  // namespace engine
