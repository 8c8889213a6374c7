/*
 * Checks that a trigger zone passes physics contacts on to whichever handlers are set on it. A
 * kinematic walker is placed outside, inside and outside again, with frames between the moves so
 * that physics can notice each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/areas/TriggerCallBack.h"
#include "game/goods/GoodsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"

namespace {

class TriggerCallBackTest : public farmtest::GoodsFixture {};

TEST_F(TriggerCallBackTest, AZoneRelaysEnterStayAndExitWithTheOtherCollider) {
  engine::GameObject* zone = engine::GameObject::Create("Zone");
  engine::BoxCollider* volume = zone->AddComponent<engine::BoxCollider>();
  // Centred on the origin, it reaches from -1 to 1 on each axis, so a walker at x = 5 is well
  // outside.
  volume->size = engine::Vec3{2.f};
  volume->isTrigger = true;
  TriggerCallBack* relay = zone->AddComponent<TriggerCallBack>();

  engine::GameObject* walker = engine::GameObject::Create("Walker");
  walker->transform().setPosition({5.f, 0.f, 0.f});
  engine::Rigidbody* body = walker->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  body->isKinematic = true;
  engine::BoxCollider* feet = walker->AddComponent<engine::BoxCollider>();

  std::vector<std::string> heard;
  auto note = [&](const char* what) {
    // what and feet are copied because the returned handler outlives this call; only the log is
    // shared by reference.
    return [&heard, what, feet](engine::Collider& other) {
      EXPECT_EQ(&other, feet);
      heard.emplace_back(what);
    };
  };
  relay->m_onTriggerEnter = [&](engine::Collider&) { heard.emplace_back("replaced"); };
  relay->m_onTriggerEnter = note("enter");  // a later handler replaces the earlier one
  relay->m_onTriggerStay = note("stay");
  relay->m_onTriggerExit = note("exit");

  Frames(2);
  EXPECT_TRUE(heard.empty());
  walker->transform().setPosition({0.f, 0.f, 0.f});
  Frames(2);
  walker->transform().setPosition({5.f, 0.f, 0.f});
  Frames(2);
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), "enter");
  EXPECT_EQ(heard.back(), "exit");
  // One enter in front and one exit at the end leave everything between as stay, however many
  // physics steps the frames contained.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "stay"), static_cast<long>(heard.size()) - 2);
}

}  // namespace
