/*
 * Loads scene and template files and compares the resulting objects with what the text says: their
 * place in the tree, fields, references, overrides and wakes. Most tests share a farm scene that
 * places an egg template twice, which the fixture writes beforehand; the others write small scenes
 * of their own. Loads go through the scene manager, except in the last test, which calls
 * LoadSceneFile directly. The wake log shows whether objects woke only once their references were
 * set.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/Instantiate.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/scene/SceneManager.h"

using namespace engine;
using namespace contenttest;

namespace {

// Paths inside a template start with the name of its root, "Egg", and must still resolve when the
// copy is called Egg1. A suffix such as ":Probe" picks a component; without it the path means the
// object. Root and child refer to each other, so no order of creation alone could satisfy both.
const char* kEggTemplate = R"({"root": {
  "name": "Egg", "tag": "Egg",
  "components": [{"type": "Probe", "fields": {"m_count": 1, "m_target": "Egg/Model", "m_peer": "Egg/Model:Probe"}}],
  "children": [{"name": "Model", "transform": {"position": [0, 0.5, 0]},
                "components": [{"type": "Probe", "fields": {"m_label": "model", "m_object": "Egg"}}]}]
}})";

// References come in several forms: an id ("#truck"), a path ("Areas/Rack/Plate") and a plain name
// ("Truck"). Truck stands after the Rack that refers to it, so references can be resolved only
// once all objects exist. In the overrides, ":Probe" means the component on the template's root,
// "Model" the child object and "Model:Probe" the component on that child.
const char* kFarmScene = R"({"objects": [
  {"id": "areas", "name": "Areas", "layer": 3,
   "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
   "children": [
     {"name": "Rack", "components": [
        {"type": "Marker", "fields": {"m_size": [4, 1, 2]}},
        {"type": "Probe", "fields": {
           "m_count": 7, "m_big": 9000000000, "m_speed": 2.5, "m_precise": 0.125, "m_flag": true,
           "m_label": "rack", "m_size2": [1, 2], "m_offset": [0, 1, 0], "m_color": [1, 0, 0, 1],
           "m_turn": [0, 90, 0], "m_mode": "Run", "m_tuning": {"level": 3, "rate": 0.5},
           "m_rows": [{"level": 1}, {"level": 2, "rate": 4}], "m_numbers": [5, 6, 7],
           "m_target": "#truck", "m_object": "Areas/Rack/Plate", "m_peer": "Truck",
           "m_points": ["Truck", "#areas", null]}}],
      "children": [{"name": "Plate", "active": false}]}
   ]},
  {"id": "truck", "name": "Truck", "tag": "Player", "components": [{"type": "Probe", "enabled": false}]},
  {"name": "Shed", "parent": "#areas"},
  {"template": "templates/Egg", "name": "Egg1", "parent": "Areas/Rack"},
  {"template": "templates/Egg", "name": "Egg2", "transform": {"position": [5, 0, 0]},
   "overrides": {":Probe": {"m_count": 42, "m_target": "Truck"}, "Model": {"active": false},
                 "Model:Probe": {"m_label": "hidden"}}}
]})";

class SceneFileTest : public ContentTest {
 protected:
  // The scene refers to the egg template, so both files must be in place before a test loads the
  // farm.
  SceneFileTest() {
    Write("templates/Egg.json", kEggTemplate);
    Write("scenes/Farm.json", kFarmScene);
  }
};

TEST_F(SceneFileTest, SceneFileLoadsWithFieldsAndReferencesResolved) {
  Scene* scene = world().scenes().LoadScene("Farm", LoadSceneMode::Additive);
  ASSERT_NE(scene, nullptr);
  std::vector<std::string> roots;
  for (GameObject* r : scene->GetRootGameObjects()) roots.push_back(r->name());
  // Shed and Egg1 are top-level entries in the file, but "parent" moves them below other objects,
  // so they are not among the roots. The rest keep the order of the file.
  EXPECT_EQ(roots, (std::vector<std::string>{"Areas", "Truck", "Egg2"}));

  GameObject* areas = GameObject::Find("Areas");
  ASSERT_NE(areas, nullptr);
  EXPECT_EQ(areas->layer(), 3);
  EXPECT_NEAR(areas->transform().position().y, 2.f, 1e-5f);
  EXPECT_NEAR(areas->transform().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_NEAR(areas->transform().localScale().x, 2.f, 1e-5f);
  ASSERT_NE(areas->transform().Find("Shed"), nullptr) << "\"parent\" places a top-level entry below its parent";

  Transform* rackT = areas->transform().Find("Rack");
  ASSERT_NE(rackT, nullptr);
  auto* probe = rackT->gameObject().GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->m_count, 7);
  EXPECT_EQ(probe->m_big, 9000000000LL);
  EXPECT_FLOAT_EQ(probe->m_speed, 2.5f);
  EXPECT_DOUBLE_EQ(probe->m_precise, 0.125);
  EXPECT_TRUE(probe->m_flag);
  EXPECT_EQ(probe->m_label, "rack");
  EXPECT_EQ(probe->m_size2, Vec2(1, 2));
  EXPECT_EQ(probe->m_color, Vec4(1, 0, 0, 1));
  // The file gives a rotation as three angles in degrees, which become a quaternion; turning it
  // back costs some precision, hence the tolerance.
  EXPECT_NEAR(math::ToEuler(probe->m_turn).y, 90.f, 1e-3f);
  EXPECT_EQ(probe->m_mode, Mode::Run);
  EXPECT_EQ(probe->m_tuning.level, 3);
  ASSERT_EQ(probe->m_rows.size(), 2u);
  EXPECT_EQ(probe->m_rows[1].level, 2);
  EXPECT_FLOAT_EQ(probe->m_rows[1].rate, 4.f);
  EXPECT_EQ(probe->m_numbers, (std::vector<std::int32_t>{5, 6, 7}));
  EXPECT_EQ(rackT->gameObject().GetComponent<Marker>()->m_size, Vec3(4, 1, 2));

  GameObject* truck = GameObject::Find("Truck");
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->tag(), "Player");
  EXPECT_FALSE(truck->GetComponent<Probe>()->enabled());
  EXPECT_EQ(probe->m_target.get(), &truck->transform()) << "a Transform field given an object takes its transform";
  EXPECT_EQ(probe->m_peer.get(), truck->GetComponent<Probe>()) << "a Probe field given an object takes its first Probe";
  ASSERT_NE(probe->m_object.get(), nullptr);
  EXPECT_EQ(probe->m_object->name(), "Plate");
  // An inactive object can still be the target of a reference.
  EXPECT_FALSE(probe->m_object->activeSelf());
  ASSERT_EQ(probe->m_points.size(), 3u);
  EXPECT_EQ(probe->m_points[0].get(), &truck->transform());
  EXPECT_EQ(probe->m_points[1].get(), &areas->transform());
  EXPECT_EQ(probe->m_points[2].get(), nullptr);

  // Everything woke after the whole file was read: each Probe with a target already had it.
  // Awake: rack, truck (disabled still wakes), two egg roots, one visible egg model.
  EXPECT_EQ(g_wakes.awakes, 5);
  // The three are Rack, whose target is Truck, and both egg roots: Egg1 with its own Model, and
  // Egg2 with the overridden Truck. Truck and Model have no target.
  EXPECT_EQ(g_wakes.targetsSetAtAwake, 3);
}

// Looks at both copies side by side, since a reference shared between them or an override leaking
// from one to the other would not show in either alone.
TEST_F(SceneFileTest, EachTemplateCopyPointsAtItsOwnChildrenAndTakesItsOverrides) {
  ASSERT_NE(world().scenes().LoadScene("Farm", LoadSceneMode::Additive), nullptr);
  GameObject* egg1 = GameObject::Find("Egg1");
  GameObject* egg2 = GameObject::Find("Egg2");
  ASSERT_NE(egg1, nullptr);
  ASSERT_NE(egg2, nullptr);
  EXPECT_EQ(egg1->transform().parent()->gameObject().name(), "Rack");
  EXPECT_EQ(egg1->tag(), "Egg");
  EXPECT_NEAR(egg2->transform().position().x, 5.f, 1e-5f);

  auto* p1 = egg1->GetComponent<Probe>();
  auto* p2 = egg2->GetComponent<Probe>();
  Transform* model1 = egg1->transform().Find("Model");
  Transform* model2 = egg2->transform().Find("Model");
  ASSERT_NE(model1, nullptr);
  ASSERT_NE(model2, nullptr);
  EXPECT_EQ(p1->m_target.get(), model1);
  EXPECT_EQ(p1->m_peer.get(), model1->gameObject().GetComponent<Probe>());
  // "Egg" in the template means the root of this copy, whatever name the scene gave it.
  EXPECT_EQ(model1->gameObject().GetComponent<Probe>()->m_object.get(), egg1);
  EXPECT_EQ(model2->gameObject().GetComponent<Probe>()->m_object.get(), egg2);
  // m_peer is not among the overrides, so it still points into this copy although m_target beside
  // it was redirected.
  EXPECT_EQ(p2->m_peer.get(), model2->gameObject().GetComponent<Probe>());

  EXPECT_EQ(p1->m_count, 1);
  EXPECT_EQ(p2->m_count, 42);
  EXPECT_EQ(p2->m_target.get(), &GameObject::Find("Truck")->transform()) << "override references resolve in the scene";
  EXPECT_FALSE(model2->gameObject().activeSelf());
  EXPECT_EQ(model2->gameObject().GetComponent<Probe>()->m_label, "hidden");
  EXPECT_EQ(model1->gameObject().GetComponent<Probe>()->m_label, "model");
}

TEST_F(SceneFileTest, AsyncLoadOfAContentSceneHoldsAtNinetyPercent) {
  auto op = world().scenes().LoadSceneAsync("Farm", LoadSceneMode::Additive);
  // Set before any frame runs, so the load has no chance to finish before the checks.
  op->allowSceneActivation = false;
  Frames(5);
  // Progress stays at 0.9 while activation is held back, and no object of the scene can be found
  // yet. One frame after the release the load is done.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(GameObject::Find("Truck"), nullptr);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->error().empty()) << op->error();
  EXPECT_NE(GameObject::Find("Truck"), nullptr);
}

TEST_F(SceneFileTest, ANameWithoutAFileIsNoSuchScene) {
  farmtest::LogCapture log;
  // A missing scene is reported by a null result and a log line, not by an exception.
  EXPECT_EQ(world().scenes().LoadScene("Nowhere", LoadSceneMode::Additive), nullptr);
  EXPECT_TRUE(log.Contains("no scene of that name exists")) << (log.lines().empty() ? "" : log.lines()[0].message);
}

TEST_F(SceneFileTest, ATemplateReferenceIsAnInactiveCopyThatInstantiateBringsToLife) {
  // The template is named once without and once with ".json"; both must lead to the same library
  // copy. The Probe field gets the Probe on the template's root, the object field the root itself.
  Write("scenes/Pools.json", R"({"objects": [
    {"name": "AreaItem", "components": [{"type": "Probe", "fields": {
       "m_peer": {"template": "templates/Egg"}, "m_object": {"template": "templates/Egg.json"}}}]}]})");
  ASSERT_NE(world().scenes().LoadScene("Pools", LoadSceneMode::Single), nullptr);
  auto* holder = GameObject::Find("AreaItem")->GetComponent<Probe>();
  ASSERT_NE(holder->m_peer.get(), nullptr);
  GameObject& proto = holder->m_peer->gameObject();
  EXPECT_EQ(holder->m_object.get(), &proto) << "one library copy per template";
  EXPECT_FALSE(proto.activeInHierarchy());
  EXPECT_EQ(GameObject::Find("Egg"), nullptr) << "the library copy is not part of the running game";
  EXPECT_EQ(g_wakes.awakes, 1) << "only AreaItem woke";

  auto* pool = GameObject::Create("Pool_Egg");
  // Given a component, Instantiate copies its whole object and returns the matching component of
  // the copy. The copy is active under the pool even though the one it was made from is not.
  Probe* copy = Instantiate(*holder->m_peer, &pool->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->gameObject().activeInHierarchy());
  EXPECT_EQ(copy->m_target.get(), copy->transform().Find("Model"));
  // One wake from AreaItem, plus the Probes on the root and Model of the new copy.
  EXPECT_EQ(g_wakes.awakes, 3) << "the copy's two Probes woke";
}

}  // namespace

TEST_F(SceneFileTest, AFileReadAgainBuildsFromWhatItHoldsNow) {
  Write("scenes/Shed.json", R"({"objects": [{"name": "Shed", "components": [{"type": "Probe", "fields": {"m_count": 1}}]}]})");
  // Called directly, this adds to the scene that takes new objects, so repeated loads pile up
  // there instead of replacing each other.
  LoadSceneFile("scenes/Shed.json");
  // The same text again: a second, separate copy with the same values.
  LoadSceneFile("scenes/Shed.json");
  // Rewritten with the same length, so only the text tells the versions apart.
  Write("scenes/Shed.json", R"({"objects": [{"name": "Shed", "components": [{"type": "Probe", "fields": {"m_count": 2}}]}]})");
  // Only this third object may show 2; the two built earlier keep the value they were made with.
  LoadSceneFile("scenes/Shed.json");
  std::vector<std::int32_t> counts;
  for (GameObject* root : world().scenes().SceneForNewObjects().GetRootGameObjects())
    if (root->name() == "Shed") counts.push_back(root->GetComponent<Probe>()->m_count);
  // The order is that of the loads, so this also tells which load gave which value.
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 1, 2}));
  // A file that breaks later is refused, not answered from what it held before.
  Write("scenes/Shed.json", R"({"objects": [{"name": "Shed",, }]})");
  // The doubled comma breaks the JSON. Called directly, the loader throws to its caller, whereas
  // LoadScene logs the error and returns null.
  EXPECT_THROW(LoadSceneFile("scenes/Shed.json"), ContentError);
}
