/*
 * Checks how animator controllers get from JSON into a running Animator, and what happens when the
 * JSON is faulty. The table test parses inline text straight into a controller and reads the error
 * it throws. The file tests write JSON below the test's data path, make that path the content root
 * and let an Animator load its controller when the creation batch ends, so the files, the root and
 * the controller path must all be in place by then. The last test registers a controller from code
 * and follows it across a change of world.
 */
#include "platform/storage/resources/Content.h"
#include <gtest/gtest.h>

#include <fstream>

#include "AnimatorTestSupport.h"
#include "platform/anim/AnimatorControllerLibrary.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using animtest::Controller;
using animtest::EventRecorder;

namespace {

class AnimatorContentTest : public farmtest::WorldTest {
 protected:
  // SetRoot is called without an object, so a root set by one test would carry over into the next;
  // the empty path undoes that even when an assertion ends the test early.
  ~AnimatorContentTest() override { engine::Content::SetRoot({}); }
};

TEST_F(AnimatorContentTest, BadContentIsRefusedNamingTheFileTheEntryAndTheField) {
  struct Case {
    const char* content;
    const char* expected;
  };
  // Each expected text is matched as a substring, so most rows leave out the "test.json: " prefix
  // that the Controller helper's file name puts in front.
  const Case cases[] = {
      {"{\"states\": [", "test.json: not valid JSON"},
      {"{}", "test.json: controller: field 'states' must list at least one state"},
      {R"({"states": [{"name": "A"}]})", "test.json: state 'A': field 'length' is missing"},
      {R"({"states": [{"name": "A", "length": 0}]})", "state 'A': field 'length' must be a positive number"},
      {R"({"states": [{"name": "A", "length": "1"}]})", "state 'A': field 'length' must be a number"},
      {R"({"states": [{"name": "A", "length": 1, "events": [{"name": "E", "time": 2}]}]})",
       "state 'A' event 0: field 'time' must lie within the clip"},
      {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})", "state 'A': is declared twice"},
      {R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A", "length": 1}]})",
       "parameter 'P': field 'type' must be"},
      {R"({"states": [{"name": "A", "length": 1}], "defaultState": "B"})", "field 'defaultState' names no state"},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "transition 0: field 'to' names no state: \"B\""},
      {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "Any", "to": "A"}]})",
       "transition 0: a transition from \"Any\" needs a condition"},
      {R"({"parameters": [{"name": "On", "type": "bool"}], "states": [{"name": "A", "length": 1}],
          "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "On", "mode": "equals", "value": 1}]}]})",
       "transition 0 condition 0: field 'mode' \"equals\" does not fit the parameter's type"},
      {R"({"parameters": [{"name": "S", "type": "int"}], "states": [{"name": "A", "length": 1}],
          "transitions": [{"from": "Any", "to": "A", "conditions": [{"parameter": "S", "mode": "less"}]}]})",
       "transition 0 condition 0: field 'value' is missing"},
  };
  for (const Case& c : cases) {
    try {
      // Getting past this call means the content was accepted, which is a failure; the loop goes
      // on, so one run reports all rows that misbehave.
      Controller(c.content);
      ADD_FAILURE() << "accepted: " << c.content;
    } catch (const AnimatorControllerError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(AnimatorContentTest, AnAnimatorFindsItsControllerFileByItsContentPath) {
  std::filesystem::create_directories(dataPath() / "animators");
  std::ofstream(dataPath() / "animators" / "FeedMachine.json") << R"({"defaultState": "Create", "states": [
      {"name": "Create", "length": 1.5, "loop": true, "events": [{"name": "CreateAnimEnd", "time": 1.5}]}]})";
  engine::Content::SetRoot(dataPath());
  world().BeginCreationBatch();  // fields are set before Awake, as a scene load does
  auto* go = GameObject::Create("Machine");
  auto* anim = go->AddComponent<Animator>();
  anim->setControllerPath("animators/FeedMachine.json");
  auto* rec = go->AddComponent<EventRecorder>();
  world().EndCreationBatch();
  ASSERT_NE(anim->controller(), nullptr);
  // The event sits at 1.5 s, the very end of the clip, so 15 s hold ten loops and ten events; the
  // tenth falls on the last moment of the run and must not be lost.
  world().RunFor(15.0);
  EXPECT_EQ(rec->Count("CreateAnimEnd"), 10);
}

TEST_F(AnimatorContentTest, AMissingOrBadControllerFileIsLoggedWithTheObjectAndTheAnimatorStaysIdle) {
  farmtest::LogCapture log;
  std::ofstream(dataPath() / "broken.json") << R"({"states": []})";
  engine::Content::SetRoot(dataPath());
  for (const char* path : {"missing.json", "broken.json"}) {
    world().BeginCreationBatch();
    auto* anim = GameObject::Create("Truck")->AddComponent<Animator>();
    anim->setControllerPath(path);
    world().EndCreationBatch();
    EXPECT_EQ(anim->controller(), nullptr);
    // An animator left without a controller must put up with being used: neither the trigger nor
    // the two frames may add an error to the one logged for the failed load, which the count of 2
    // for two paths checks.
    anim->SetTrigger("Do");
    Frames(2);
  }
  ASSERT_EQ(log.Count(LogType::Error), 2);
  EXPECT_TRUE(log.Contains("Animator on 'Truck' (m_controller): " + (dataPath() / "missing.json").string() +
                           ": the animator controller file can't be read"));
  EXPECT_TRUE(log.Contains((dataPath() / "broken.json").string() + ": controller: field 'states'"));
}

TEST_F(AnimatorContentTest, RegisteredControllersAreForgottenByTheNextWorld) {
  AnimatorControllerLibrary::Register("code/Only.json", Controller(R"({"states": [{"name": "A", "length": 1}]})"));
  // No file of this name is written, so this load can only succeed through the registration.
  EXPECT_NO_THROW(AnimatorControllerLibrary::Load("code/Only.json"));
  // The old world has to be gone before the new one is built; assigning alone would construct the
  // second while the first still exists.
  world_.reset();
  world_ = std::make_unique<World>(WorldOptions{dataPath()});
  EXPECT_THROW(AnimatorControllerLibrary::Load("code/Only.json"), AnimatorControllerError);
}

}  // namespace
