/*
 * Gives content tests a set of components to load and a way to write the files they are loaded
 * from. The ContentTest constructor clears the wake log, registers the components and points the
 * content root at its folder, all before a test body runs. A test then writes files, loads them,
 * and compares the fields of the resulting objects. Wakes are tallied in one shared log, which
 * shows whether references were set by then.
 */
#pragma once
// A world whose content root is a temporary folder, with small test components registered.
#include <fstream>
#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentScenes.h"
#include "platform/object/GameObject.h"
#include "platform/storage/resources/Content.h"
#include "support/TestWorld.h"

namespace contenttest {

enum class Mode { Idle, Walk, Run };

}  // namespace contenttest

// Stands outside contenttest because a specialisation must be declared in a namespace that
// encloses the template's own. It must also come before Probe::reflect, which uses Mode as a
// field.
template <>
struct engine::EnumNames<contenttest::Mode> {
  static const std::vector<std::string>& Get() {
    // The names follow the order of the enumerators, so index 2, "Run", is Mode::Run. Change both
    // lists together.
    static const std::vector<std::string> names = {"Idle", "Walk", "Run"};
    return names;
  }
};

namespace contenttest {

struct Tuning {
  std::int32_t level = 0;
  float rate = 0.f;
  // Lets a plain struct serve as a nested field, written as an object such as {"level": 3, "rate":
  // 0.5}, alone or as a row of a vector.
  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "level", level);
    engine::Field(v, "rate", rate);
  }
};

// Counts wakes across the test and records what its references looked like at Awake.
struct WakeLog {
  int awakes = 0;
  int targetsSetAtAwake = 0;
};
// Being inline, this is one object for all source files that include the header, and it outlives
// each test, hence the reset in ContentTest.
inline WakeLog g_wakes;

// Has a field of each kind the tests need: numbers, text, vectors, an enum, nested structs, lists
// and references. The key given to Field is the name used in content files.
class Probe : public engine::Component {
 public:
  std::int32_t m_count = 0;
  std::int64_t m_big = 0;
  float m_speed = 1.f;
  double m_precise = 0.0;
  bool m_flag = false;
  std::string m_label;
  engine::Vec2 m_size2{0.f};
  engine::Vec3 m_offset{0.f};
  engine::Vec4 m_color{1.f};
  engine::Quat m_turn{1.f, 0.f, 0.f, 0.f};
  Mode m_mode = Mode::Idle;
  Tuning m_tuning;
  std::vector<Tuning> m_rows;
  std::vector<std::int32_t> m_numbers;
  engine::Ref<engine::Transform> m_target;
  engine::Ref<engine::GameObject> m_object;
  engine::Ref<Probe> m_peer;
  std::vector<engine::Ref<engine::Transform>> m_points;

  void reflect(engine::FieldVisitor& v) override {
    engine::Field(v, "m_count", m_count);
    engine::Field(v, "m_big", m_big);
    engine::Field(v, "m_speed", m_speed);
    engine::Field(v, "m_precise", m_precise);
    engine::Field(v, "m_flag", m_flag);
    engine::Field(v, "m_label", m_label);
    engine::Field(v, "m_size2", m_size2);
    engine::Field(v, "m_offset", m_offset);
    engine::Field(v, "m_color", m_color);
    engine::Field(v, "m_turn", m_turn);
    engine::Field(v, "m_mode", m_mode);
    engine::Field(v, "m_tuning", m_tuning);
    engine::Field(v, "m_rows", m_rows);
    engine::Field(v, "m_numbers", m_numbers);
    engine::Field(v, "m_target", m_target);
    engine::Field(v, "m_object", m_object);
    engine::Field(v, "m_peer", m_peer);
    engine::Field(v, "m_points", m_points);
  }
  void Awake() override {
    ++g_wakes.awakes;
    if (m_target) ++g_wakes.targetsSetAtAwake;
  }
};

class Marker : public engine::Component {
 public:
  engine::Vec3 m_size{1.f};
  void reflect(engine::FieldVisitor& v) override { engine::Field(v, "m_size", m_size); }
};

class ContentTest : public farmtest::WorldTest {
 protected:
  ContentTest() {
    g_wakes = {};
    engine::ComponentRegistry::Global().Register<Probe>("Probe");
    engine::ComponentRegistry::Global().Register<Marker>("Marker");
    engine::Content::SetRoot(content_.path());
    engine::UseContentScenes(world().scenes());
  }

  // Creates the folders on the way and replaces a file that is already there. The temporary stream
  // closes at the end of its statement, so the text can be read as soon as this returns.
  void Write(const std::string& relative, const std::string& text) {
    const auto path = content_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // As a member it is built before the constructor body, which needs its path for SetRoot.
  farmtest::TempDir content_;
};

}  // namespace contenttest
