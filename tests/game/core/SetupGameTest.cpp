/*
 * Runs SetupGame for one frame in a test world, once without the "_AppObject" object and once with
 * it, and reads the outcome from the log, the target frame rate and the objects left after a scene
 * load.
 */
#include <gtest/gtest.h>

#include "core/SetupGame.h"
#include "platform/loop/Application.h"
#include "support/TestWorld.h"

namespace {

class SetupGameTest : public farmtest::WorldTest {};

TEST_F(SetupGameTest, WithoutTheAppObjectItLogsAndStops) {
  farmtest::LogCapture log;
  engine::GameObject::Create("Setup")->AddComponent<SetupGame>();
  Frames(1);
  EXPECT_TRUE(log.Contains("[Kolvi] Game Obj _AppObject is not exist! Exit this game"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_NE(engine::Application::targetFrameRate(), 60);
}

TEST_F(SetupGameTest, KeepsTheAppObjectAcrossSceneLoadsAndSetsTheFrameRate) {
  engine::GameObject::Create("_AppObject");
  engine::GameObject::Create("Setup")->AddComponent<SetupGame>();
  // The empty builder puts nothing into Next, so whatever Find returns after the load was carried
  // over.
  world().scenes().RegisterScene("Next", [](engine::Scene&) {});
  Frames(1);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  world().scenes().LoadScene("Next");
  EXPECT_NE(engine::GameObject::Find("_AppObject"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Setup"), nullptr);
}

}  // namespace
