// Component::Validate: checks that run once a load is read and before it wakes, and refuse the
// whole load with one error naming the file, the object and the field.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ContentFixture.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/scene/SceneManager.h"

using namespace engine;
using namespace contenttest;

namespace {

// What the checks saw, across a test.
struct CheckLog {
  // Numbers the calls to Validate; the first call also records its path.
  int checks = 0;
  int probeSetAtCheck = 0;
  // Starts at -1 so that "no check ran" differs from "a check ran before anything woke", which
  // gives 0.
  int awakesAtCheck = -1;
  std::string firstPath;
};
// Shared by every Checked in the program, so the fixture clears it before each test.
CheckLog g_checks;

// Refuses a value below m_least; blames another Checked when told to; cannot look at all for 99.
class Checked : public Component {
 public:
  std::int32_t m_value = 0;
  std::int32_t m_least = 0;
  Ref<Probe> m_probe;
  Ref<Checked> m_blame;

  void reflect(FieldVisitor& v) override {
    Field(v, "m_value", m_value);
    Field(v, "m_least", m_least);
    Field(v, "m_probe", m_probe);
    Field(v, "m_blame", m_blame);
  }
  void Validate(ContentCheck& check) override {
    // The post-increment lets just the first check store its path; later ones leave it alone.
    if (g_checks.checks++ == 0) g_checks.firstPath = check.PathOf(gameObject());
    if (m_probe) ++g_checks.probeSetAtCheck;
    // Overwritten by each check, so it holds the wake count seen by the latest one.
    g_checks.awakesAtCheck = g_wakes.awakes;
    // A plain exception instead of Fail, for a check that has no field to blame. The refusal then
    // names the object and leaves the field empty, as the last row of kRefused expects.
    if (m_value == 99) throw std::runtime_error("the tuning file could not be read");
    // With a component as first argument, Fail puts the blame on that one: the error names the
    // other object, and this object appears in the detail text.
    if (Checked* other = m_blame.get()) check.Fail(*other, "m_value", "clashes with '" + check.PathOf(gameObject()) + "'");
    if (m_value < m_least) check.Fail("m_value", "must be at least " + std::to_string(m_least));
  }
};

class ContentCheckTest : public ContentTest {
 protected:
  // The base constructor has already set the content root, so Write can be used here. Part passes
  // its check as written, 1 against a least of 1, so a test must override or rewrite it to get a
  // refusal.
  ContentCheckTest() {
    g_checks = {};
    ComponentRegistry::Global().Register<Checked>("Checked");
    Write("templates/Part.json", R"({"root": {"name": "Part", "children": [
        {"name": "Inner", "components": [{"type": "Checked", "fields": {"m_least": 1, "m_value": 1}}]}]}})");
  }
};

// One refused load: the scene text is written to scenes/Bad.json, and the last four members are
// the parts of the error expected for it.
struct RefusedCase {
  const char* label;
  const char* scene;
  const char* file;
  const char* object;
  const char* field;
  const char* detail;
};

// A piece of raw string that joins its neighbours as adjacent literals. It puts a sound object
// with a Probe ahead of the bad one, so there is something that would wake or stay behind if the
// load were not refused whole.
#define EARLY R"({"name": "Early", "components": [{"type": "Probe"}]},)"

// In the second row the override lowers m_value from 1 to 0 while m_least stays 1 from the
// template, hence "must be at least 1". The error names the scene that placed the template,
// whereas the third row, a mere reference, names the template's own file.
const RefusedCase kRefused[] = {
    {"a nested object's own check",
     R"({"objects": [)" EARLY R"({"name": "A", "children": [{"name": "B", "components": [
         {"type": "Checked", "fields": {"m_least": 3, "m_value": 2}}]}]}]})",
     "scenes/Bad.json", "A/B", "Checked.m_value", "must be at least 3"},
    {"a placed template made bad by an override names the placing file and the placed path",
     R"({"objects": [)" EARLY R"({"name": "Farm", "children": [
         {"template": "templates/Part", "name": "Part1", "overrides": {"Inner:Checked": {"m_value": 0}}}]}]})",
     "scenes/Bad.json", "Farm/Part1/Inner", "Checked.m_value", "must be at least 1"},
    {"a template that content refers to is checked as its own file",
     R"({"objects": [)" EARLY R"({"name": "Items", "components": [{"type": "Probe", "fields": {"m_object": {"template": "templates/Broken"}}}]}]})",
     "templates/Broken.json", "Broken/Inner", "Checked.m_value", "must be at least 5"},
    {"a check blames another object of the load",
     R"({"objects": [)" EARLY R"({"name": "First", "id": "first", "components": [{"type": "Checked"}]},
         {"name": "Second", "components": [{"type": "Checked", "fields": {"m_blame": "#first"}}]}]})",
     "scenes/Bad.json", "First", "Checked.m_value", "clashes with 'Second'"},
    {"a check that cannot look names the object",
     R"({"objects": [)" EARLY R"({"name": "A", "components": [{"type": "Checked", "fields": {"m_value": 99}}]}]})",
     "scenes/Bad.json", "A", "", "the tuning file could not be read"},
};

// GoogleTest finds this by argument type and prints the label instead of the raw bytes of the
// struct.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

class RefusedByCheckTest : public ContentCheckTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedByCheckTest, RefusesTheWholeLoadWithOneErrorNamingFileObjectAndField) {
  const RefusedCase& c = GetParam();
  // Written for every row although just one refers to it. Its 4 against a least of 5 fails only
  // when the template is read.
  Write("templates/Broken.json", R"({"root": {"name": "Broken", "children": [
      {"name": "Inner", "components": [{"type": "Checked", "fields": {"m_least": 5, "m_value": 4}}]}]}})");
  Write("scenes/Bad.json", c.scene);
  farmtest::LogCapture log;

  EXPECT_EQ(world().scenes().LoadScene("Bad", LoadSceneMode::Additive), nullptr);
  ASSERT_EQ(log.Count(LogType::Error), 1);
  const std::string& message = log.lines().front().message;
  // The expected text comes from ContentError itself, so the test fixes the four parts and not how
  // they are joined. It is searched for, since the log line may hold more around it.
  const std::string expected = ContentError(c.file, c.object, c.field, c.detail).what();
  EXPECT_NE(message.find(expected), std::string::npos) << "expected: " << expected << "\n in: " << message;
  EXPECT_EQ(world().scenes().GetSceneByName("Bad"), nullptr);
  EXPECT_EQ(g_wakes.awakes, 0) << "nothing of a refused load may wake";
  EXPECT_EQ(GameObject::Find("Early"), nullptr);
  EXPECT_EQ(TemplateLibrary::Find(), nullptr) << "the library copies of a refused load go with it";
  // The scene that was there before the load must not have gained any roots either.
  EXPECT_EQ(world().scenes().GetSceneByName("Test")->rootCount(), 0);
}

// Test names may not hold spaces or apostrophes, so just letters and digits are kept: "a nested
// object's own check" becomes "anestedobjectsowncheck". Labels must stay distinct after this, as
// GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Checks, RefusedByCheckTest, ::testing::ValuesIn(kRefused), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.label; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
});

TEST_F(ContentCheckTest, ChecksSeeEveryReferenceSetAndNothingAwakeThenTheLoadWakes) {
  Write("scenes/Good.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Checked", "fields": {"m_probe": "Z"}}]},
      {"name": "Z", "components": [{"type": "Probe"}]}]})");
  ASSERT_NE(world().scenes().LoadScene("Good", LoadSceneMode::Additive), nullptr);
  EXPECT_EQ(g_checks.checks, 1);
  EXPECT_EQ(g_checks.probeSetAtCheck, 1) << "a reference to an object later in the file is set before the check";
  EXPECT_EQ(g_checks.awakesAtCheck, 0);
  EXPECT_EQ(g_checks.firstPath, "A");
  // Just the Probe on Z counts wakes; Checked has no Awake of its own.
  EXPECT_EQ(g_wakes.awakes, 1);
}

TEST_F(ContentCheckTest, ACopyOfATemplateAtRunTimeIsCheckedAndARefusedOneLeavesNothing) {
  GameObject* parent = GameObject::Create("Parent");
  ASSERT_NE(InstantiateTemplate("templates/Part", &parent->transform()), nullptr);
  // The path starts at the root of the copy, not at the parent it is placed under.
  EXPECT_EQ(g_checks.firstPath, "Part/Inner");

  // m_value is left out and keeps its default 0, which is below 2. The second copy must be made
  // from this new text, not from the one read before.
  Write("templates/Part.json", R"({"root": {"name": "Part", "children": [
      {"name": "Inner", "components": [{"type": "Checked", "fields": {"m_least": 2}}]}]}})");
  try {
    InstantiateTemplate("templates/Part", &parent->transform());
    FAIL() << "a copy that fails its check was made";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "templates/Part.json");
    EXPECT_EQ(e.object(), "Part/Inner");
    EXPECT_EQ(e.field(), "Checked.m_value");
  }
  // The one child is the first, accepted copy.
  EXPECT_EQ(parent->transform().childCount(), 1);
}

}  // namespace
