#include "platform/content/FieldCopier.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Reflect.h"

namespace engine {

namespace {

// One visited value, in declaration order; a list is its size followed by its elements.
using FieldValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, Vec2, Vec3, Vec4, Quat,
                                Object*, std::size_t>;

class Capture final : public FieldVisitor {
 public:
  explicit Capture(std::vector<FieldValue>& into) : values(into) { values.clear(); }
  std::vector<FieldValue>& values;

  void Visit(const char*, bool& v) override { values.emplace_back(v); }
  void Visit(const char*, std::int32_t& v) override { values.emplace_back(v); }
  void Visit(const char*, std::int64_t& v) override { values.emplace_back(v); }
  void Visit(const char*, float& v) override { values.emplace_back(v); }
  void Visit(const char*, double& v) override { values.emplace_back(v); }
  void Visit(const char*, std::string& v) override { values.emplace_back(v); }
  void Visit(const char*, Vec2& v) override { values.emplace_back(v); }
  void Visit(const char*, Vec3& v) override { values.emplace_back(v); }
  void Visit(const char*, Vec4& v) override { values.emplace_back(v); }
  void Visit(const char*, Quat& v) override { values.emplace_back(v); }
  void VisitEnum(const char*, std::int32_t& v, const std::vector<std::string>&) override { values.emplace_back(v); }
  void VisitRef(const char*, RefAccess& ref) override { values.emplace_back(ref.Get()); }
  void VisitList(const char*, ListAccess& list) override {
    // The size goes first so that playback can resize before it meets an element. A list of three
    // floats takes four slots.
    values.emplace_back(list.Size());
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
  }
  // A struct adds no slot of its own; its fields simply follow in line, and Apply does the same.
  void VisitStruct(const char*, const std::function<void(FieldVisitor&)>& visitFields) override { visitFields(*this); }
};

// Plays the recording back into another component. Each visit takes the next slot, so skipping or
// adding one would shift everything after it.
class Apply final : public FieldVisitor {
 public:
  Apply(const std::vector<FieldValue>& values, const RefRemap& remap) : values_(values), remap_(remap) {}

  void Visit(const char* n, bool& v) override { v = Next<bool>(n); }
  void Visit(const char* n, std::int32_t& v) override { v = Next<std::int32_t>(n); }
  void Visit(const char* n, std::int64_t& v) override { v = Next<std::int64_t>(n); }
  void Visit(const char* n, float& v) override { v = Next<float>(n); }
  void Visit(const char* n, double& v) override { v = Next<double>(n); }
  void Visit(const char* n, std::string& v) override { v = Next<std::string>(n); }
  void Visit(const char* n, Vec2& v) override { v = Next<Vec2>(n); }
  void Visit(const char* n, Vec3& v) override { v = Next<Vec3>(n); }
  void Visit(const char* n, Vec4& v) override { v = Next<Vec4>(n); }
  void Visit(const char* n, Quat& v) override { v = Next<Quat>(n); }
  void VisitEnum(const char* n, std::int32_t& v, const std::vector<std::string>&) override {
    v = Next<std::int32_t>(n);
  }
  void VisitRef(const char* n, RefAccess& ref) override {
    Object* target = Next<Object*>(n);
    // A null reference stays null without reaching the remap, and an empty remap leaves every
    // target as it was.
    Object* mapped = target && remap_ ? remap_(target) : target;
    // The original held this target, so its copy is of the same kind; a remap to an unfitting
    // object would be a fault of the copy itself.
    if (!ref.Set(mapped)) throw std::logic_error(std::string("copied reference does not fit field ") + n);
  }
  void VisitList(const char* n, ListAccess& list) override {
    // Resizing comes first because the elements are then written in place, and it also drops
    // surplus elements the target had.
    list.Resize(Next<std::size_t>(n));
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
  }
  void VisitStruct(const char*, const std::function<void(FieldVisitor&)>& visitFields) override { visitFields(*this); }

 private:
  // Checks the position and the stored type before moving on, so a mismatch stops the copy instead
  // of putting a value in the wrong field. Two neighbouring fields of the same type that swap
  // places would not be noticed.
  template <class T>
  T Next(const char* name) {
    // Both sides are the same type, so the declaration visits the same fields in the same order;
    // a declaration that depends on its values would break that.
    if (next_ >= values_.size() || !std::holds_alternative<T>(values_[next_]))
      throw std::logic_error(std::string("reflect visited fields differently while copying, at ") + name);
    return std::get<T>(values_[next_++]);
  }

  // Both are held by reference, so the recording and the remap must outlive this visitor, as they
  // do within CopyFields.
  const std::vector<FieldValue>& values_;
  const RefRemap& remap_;
  std::size_t next_ = 0;
};

}  // namespace

void CopyFields(Component& from, Component& to, const RefRemap& remap) {
  if (typeid(from) != typeid(to)) throw std::logic_error("CopyFields between components of different types");
  // The values go through a list kept from copy to copy (a pool fills up with hundreds of copies);
  // a copy made while one is under way uses a list of its own.
  thread_local std::vector<FieldValue> kept;
  thread_local bool keptInUse = false;
  std::vector<FieldValue> own;
  const bool useKept = !keptInUse;
  std::vector<FieldValue>& values = useKept ? kept : own;
  struct Release {
    bool active;
    ~Release() {
      if (active) keptInUse = false;
    }
  } release{useKept};
  if (useKept) keptInUse = true;
  Capture capture(values);
  from.reflect(capture);
  Apply apply(values, remap);
  to.reflect(apply);
}

}  // namespace engine
