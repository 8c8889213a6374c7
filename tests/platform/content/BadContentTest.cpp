/*
 * Feeds broken scenes and templates to the content loader and checks that each is refused as a
 * whole. The parameterized test writes the files of one table row, loads the scene additively and
 * expects a single logged error that names the place of the fault, with no scene, object or wake
 * left over. Two further tests cover nesting that is deep but allowed, and a broken template
 * copied at run time, where the error arrives as an exception and not in the log. In both kinds of
 * refusal the number of wakes tells whether objects came to life too early.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/scene/SceneManager.h"

using namespace engine;
using namespace contenttest;

namespace {

// One row of the table. The texts are plain pointers, so whatever they point to has to outlive the
// table.
struct BadCase {
  const char* label;
  const char* scene;
  const char* templateText;  // templates/Bad.json, or nullptr
  // Looked up one by one as substrings, in no particular order, so the wording between them is
  // free to change.
  std::vector<std::string> expected;  // parts the one error must contain
};

const char* kGoodTemplate = R"({"root": {"name": "Good", "components": [{"type": "Probe", "fields": {"m_count": 1}}]}})";

// Every scene starts with a good object that would wake if anything were half-loaded.
#define GOOD_OBJECT R"({"name": "Early", "components": [{"type": "Probe"}]},)"

// `depth` objects each holding the next as its only child, below a good object.
std::string NestedObjects(int depth) {
  // The good object ends in a comma, so something must follow it in the list. With a depth of 2
  // the rest is one N whose children list holds a second N, and the innermost list is empty.
  std::string text = R"({"objects": [)" GOOD_OBJECT;
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}
// Both runaway texts must be defined above kCases, which stores their c_str() pointers: objects in
// one source file are initialized from top to bottom, and a string defined further down would not
// exist yet.
const std::string kRunawayObjects = NestedObjects(100000);
// Here the objects stay shallow and the depth lies in a single field value, 100000 arrays inside
// one another, so a limit on nested objects alone would not catch it.
const std::string kRunawayValue = R"({"objects": [)" GOOD_OBJECT R"({"name": "A", "components": [{"type": "Probe", "fields": {"m_count": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}}]}]}";

const BadCase kCases[] = {
    {"runaway nesting of objects", kRunawayObjects.c_str(), nullptr, {"scenes/Bad.json", "deeper than 256 levels"}},
    {"runaway nesting in a field value", kRunawayValue.c_str(), nullptr, {"scenes/Bad.json", "deeper than 256 levels"}},
    {"syntax error", "{\"objects\": [\n" GOOD_OBJECT "\n  {\"name\": \"Late\",, }]}", nullptr,
     {"scenes/Bad.json", "line 3"}},
    {"number too large for a double",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "A", "components": [{"type": "Probe", "fields": {"m_precise": 1e400}}]}]})",
     nullptr, {"scenes/Bad.json", "number overflow parsing '1e400'"}},
    {"number beyond the float range",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "A", "components": [{"type": "Probe", "fields": {"m_speed": -1e39}}]}]})",
     nullptr, {"object 'A'", "field 'Probe.m_speed'", "float range"}},
    {"vector element beyond the float range",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "A", "transform": {"position": [0, 1e39, 0]}}]})",
     nullptr, {"object 'A'", "field 'transform.position'", "element 1 lies beyond the float range"}},
    {"unknown component type", R"({"objects": [)" GOOD_OBJECT R"({"name": "Rack", "components": [{"type": "Feeder"}]}]})",
     nullptr, {"scenes/Bad.json", "object 'Rack'", "unknown component type 'Feeder'"}},
    {"field of the wrong type",
     R"({"objects": [)" GOOD_OBJECT
     R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"m_count": "seven"}}]}]}]})",
     nullptr, {"scenes/Bad.json", "object 'A/B'", "field 'Probe.m_count'", "expected a 32-bit integer", "\"seven\""}},
    {"wrong element type in a nested list",
     R"({"objects": [)" GOOD_OBJECT
     R"({"name": "A", "components": [{"type": "Probe", "fields": {"m_rows": [{"level": 1}, {"level": 2.5}]}}]}]})",
     nullptr, {"object 'A'", "field 'Probe.m_rows[1].level'"}},
    {"unknown enumerator",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "A", "components": [{"type": "Probe", "fields": {"m_mode": "Fly"}}]}]})",
     nullptr, {"field 'Probe.m_mode'", "'Fly' is not one of Idle, Walk, Run"}},
    {"field the component does not declare",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "A", "components": [{"type": "Probe", "fields": {"m_cuont": 1}}]}]})",
     nullptr, {"object 'A'", "field 'Probe.m_cuont'", "no field of that name"}},
    {"reference that does not resolve",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "A", "components": [{"type": "Probe", "fields": {"m_target": "A/Nope"}}]}]})",
     nullptr, {"scenes/Bad.json", "object 'A'", "field 'Probe.m_target'", "reference 'A/Nope' does not resolve"}},
    {"id that does not resolve",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "A", "components": [{"type": "Probe", "fields": {"m_points": ["#gone"]}}]}]})",
     nullptr, {"field 'Probe.m_points[0]'", "reference '#gone' does not resolve"}},
    {"reference to a component the object lacks",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "A", "components": [{"type": "Probe", "fields": {"m_peer": "Early:Marker"}}]}]})",
     nullptr, {"field 'Probe.m_peer'", "has no Marker"}},
    {"reference to a component of the wrong type",
     R"({"objects": [)" GOOD_OBJECT
     R"({"name": "A", "components": [{"type": "Marker"}, {"type": "Probe", "fields": {"m_peer": "A:Marker"}}]}]})",
     nullptr, {"field 'Probe.m_peer'", "is not a Probe"}},
    {"ambiguous path",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "Twin"}, {"name": "Twin"},
         {"name": "A", "components": [{"type": "Probe", "fields": {"m_target": "Twin"}}]}]})",
     nullptr, {"field 'Probe.m_target'", "names more than one object"}},
    {"fault inside a template",
     R"({"objects": [)" GOOD_OBJECT R"({"template": "templates/Bad", "name": "Placed"}]})",
     R"({"root": {"name": "Root", "children": [{"name": "Kid", "components": [{"type": "Probe", "fields": {"m_flag": 1}}]}]}})",
     {"templates/Bad.json", "object 'Root/Kid'", "field 'Probe.m_flag'", "placed in scenes/Bad.json at 'Placed'"}},
    {"override of a field of the wrong type",
     R"({"objects": [)" GOOD_OBJECT R"({"template": "templates/Good", "name": "G", "overrides": {":Probe": {"m_speed": "fast"}}}]})",
     nullptr, {"scenes/Bad.json", "object 'G'", "field 'Probe.m_speed'"}},
    {"template reference to a broken template",
     R"({"objects": [)" GOOD_OBJECT R"({"name": "Items", "components": [{"type": "Probe", "fields": {"m_peer": {"template": "templates/Bad"}}}]}]})",
     R"({"root": {"name": "Root", "components": [{"type": "Probe", "fields": {"m_target": "Root/Missing"}}]}})",
     {"field 'Probe.m_peer'", "templates/Bad.json", "reference 'Root/Missing' does not resolve"}},
    {"template that contains itself",
     R"({"objects": [)" GOOD_OBJECT R"({"template": "templates/Bad"}]})",
     R"({"root": {"name": "Loop", "children": [{"template": "templates/Bad"}]}})",
     {"templates/Bad.json", "contains a copy of itself"}},
};

// GoogleTest finds this by argument type and uses it to show the parameter, so it must stay in the
// namespace of BadCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

// ContentTest serves plain TEST_F tests as well, so the parameter is mixed in here and not in the
// base.
class BadContentTest : public ContentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContentTest, IsRefusedWithOneErrorAndLeavesNothingBehind) {
  const BadCase& c = GetParam();
  // Written for each row, since a row with an override places this template; the other rows just
  // ignore it.
  Write("templates/Good.json", kGoodTemplate);
  Write("scenes/Bad.json", c.scene);
  if (c.templateText) Write("templates/Bad.json", c.templateText);
  farmtest::LogCapture log;

  // A refused scene gives a null result and a logged error. Additive mode keeps the Test scene
  // loaded, so it can be checked for leftovers below.
  EXPECT_EQ(world().scenes().LoadScene("Bad", LoadSceneMode::Additive), nullptr);
  // Has to be an assertion that ends the test: front() on an empty log would be undefined. More
  // than one error also fails, as a single fault must not set off a chain of messages.
  ASSERT_EQ(log.Count(LogType::Error), 1);
  const std::string& message = log.lines().front().message;
  for (const auto& part : c.expected) EXPECT_NE(message.find(part), std::string::npos) << part << "\n in: " << message;
  EXPECT_EQ(world().scenes().GetSceneByName("Bad"), nullptr);
  EXPECT_EQ(g_wakes.awakes, 0) << "nothing of a refused file may wake";
  EXPECT_EQ(GameObject::Find("Early"), nullptr);
  // Objects that ended up in the already loaded scene, and not in the refused one, would show
  // here.
  EXPECT_EQ(world().scenes().GetSceneByName("Test")->rootCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BadContentTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // Test names may not contain spaces or punctuation, so only letters and
                           // digits of the label are kept: "syntax error" becomes "syntaxerror".
                           // Labels must still differ after that, as names within a suite have to
                           // be unique.
                           std::string name;
                           // The cast matters because isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (const char* p = info.param.label; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST_F(ContentTest, ObjectsNestedAHundredDeepStillLoad) {
  // With an object and a list for each level plus the outer pair, 100 objects make 202 nested
  // braces and brackets, below the 256 levels named in the table above.
  Write("scenes/Deep.json", NestedObjects(100));
  ASSERT_NE(world().scenes().LoadScene("Deep", LoadSceneMode::Additive), nullptr);
  Transform* node = &GameObject::Find("N")->transform();
  // Starts at 1 for the outermost object and adds one per step down; the innermost has no child
  // and ends the walk, so 99 steps give 100.
  int depth = 1;
  for (; node->childCount() == 1; ++depth) node = node->GetChild(0);
  EXPECT_EQ(depth, 100);
}

TEST_F(ContentTest, ARefusedTemplateCopyAtRunTimeLeavesTheActiveSceneAsItWas) {
  Write("templates/Good.json", kGoodTemplate);
  // Two references on one component: m_peer leads to a good template, m_target to nothing.
  // Refusing the copy must therefore also undo what was loaded for the reference that works.
  Write("templates/Bad.json",
        R"({"root": {"name": "Bad", "components": [{"type": "Probe", "fields": {"m_peer": {"template": "templates/Good"}, "m_target": "Bad/None"}}]}})");
  GameObject* parent = GameObject::Create("Parent");
  Scene* scene = world().scenes().GetActiveScene();
  try {
    InstantiateTemplate("templates/Bad", &parent->transform());
    FAIL() << "a broken template was copied";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "templates/Bad.json");
    EXPECT_EQ(e.object(), "Bad");
    EXPECT_EQ(e.field(), "Probe.m_target");
  }
  EXPECT_EQ(parent->transform().childCount(), 0);
  // The one root is Parent, created above.
  EXPECT_EQ(scene->rootCount(), 1) << "neither staging nor the template library stays behind";
  EXPECT_EQ(TemplateLibrary::Find(), nullptr);
  EXPECT_EQ(g_wakes.awakes, 0);

  // The same parent and world must still be usable after the refusal. One wake is expected, for
  // the single Probe of this copy; the failed attempt has added none.
  GameObject* good = InstantiateTemplate("templates/Good", &parent->transform());
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->transform().parent(), &parent->transform());
  EXPECT_EQ(good->GetComponent<Probe>()->m_count, 1);
  EXPECT_EQ(g_wakes.awakes, 1);
}

}  // namespace
