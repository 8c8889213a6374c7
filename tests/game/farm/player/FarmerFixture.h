#pragma once
// A farm scene with the farmer built in code: a capsule controller tagged "Player" standing on a
// floor, his walk and pile, an animator with the integer "State" on a child model, and optionally
// the HUD stick on an overlay canvas with an event system. The root manager starts everything;
// the test then starts play (or not) and steers with the input driver.
//
// Tuning: the farmer walks 4 (level 1) and 8 (level 2) units per second and carries 10 (level 1)
// and 12 (level 2) goods; every upgrade costs 1 coin.
#include <memory>
#include <string>

#include "actors/player/InputTouch.h"
#include "actors/player/JoyStick.h"
#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "actors/player/PlayerMove.h"
#include "actors/player/PlayerPick.h"
#include "core/GameComponents.h"
#include "core/NameCenter.h"
#include "game/data/FarmFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EngineComponents.h"
#include "platform/input/InputDriver.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace farmertest {

inline const char* kFarmerTuning = R"({
  "m_chickenLevelData": {
    "m_timeDataList": [{"m_cost": 1, "m_time": 5.0}],
    "m_numberDataList": [{"m_cost": 1, "m_number": 1}],
    "m_typeDataList": [{"m_cost": 1}]
  },
  "m_workerLevelData": {
    "m_numberDatalist": [{"m_cost": 0, "m_number": 0}],
    "m_moveSpeedDataList": [{"m_cost": 0, "m_moveSpeed": 3}],
    "m_capacityDataList": [{"m_cost": 0, "m_capacity": 4}]
  },
  "m_playerLevelData": {
    "m_moveSpeedDataList": [{"m_cost": 1, "m_moveSpeed": 4}, {"m_cost": 0, "m_moveSpeed": 8}],
    "m_capacityDataList": [{"m_cost": 1, "m_capacity": 10}, {"m_cost": 0, "m_capacity": 12}]
  }
})";

// "State" starts at -1 so a value the farmer never set shows.
inline const char* kFarmerAnimator = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "State", "type": "int", "default": -1}],
  "states": [{"name": "Idle", "clip": "idle", "length": 1, "loop": true}]
})";

// The canvas origin on the default 1080 x 1920 screen.
inline const engine::Vec2 kScreenCentre{540.f, 960.f};

struct StickParts {
  JoyStick* stick = nullptr;
  engine::UIRect* background = nullptr;
  engine::UIRect* handle = nullptr;
};

class FarmerFixture : public farmtest::FarmFixture {
 protected:
  FarmerFixture() {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    content.Write(DataMgr::kDefaultTuningFile, std::string(kFarmerTuning));
    controller = engine::AnimatorController::FromText(kFarmerAnimator, "farmer_test.json");
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::Create(name, &parent->transform());
  }

  // A wide solid floor whose top is at height 0.
  static void AddFloor() {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->setTag("Floor");
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->AddComponent<engine::BoxCollider>()->size = engine::Vec3{400.f, 1.f, 400.f};
  }

  // The farmer standing on the floor at `at`, facing +Z.
  Player* AddFarmer(const engine::Vec3& at = {0.f, 1.f, 0.f}) {
    engine::GameObject* object = engine::GameObject::Create("Farmer");
    object->setTag(NameCenter::Player);
    object->transform().setPosition(at);
    object->AddComponent<engine::CharacterController>();
    move = object->AddComponent<PlayerMove>();
    pick = object->AddComponent<PlayerPick>();
    pick->m_pickFirstTra = &Child(object, "Pile")->transform();
    pick->m_pickFirstTra->setLocalPosition({0.f, 1.f, -0.5f});
    anim = Child(object, "Model")->AddComponent<engine::Animator>();
    anim->SetController(controller);
    farmer = object->AddComponent<Player>();
    return farmer;
  }

  // The event system and an overlay canvas (created once).
  engine::GameObject* Canvas() {
    if (canvasObject) return canvasObject;
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    return canvasObject;
  }

  // The HUD stick: a background with the handle, both at the canvas centre at rest. Its fields
  // are set before it wakes, as a scene load does.
  StickParts AddStick(JoyStick::JoyType type, float radius, bool spring = false) {
    engine::GameObject* canvas = Canvas();
    StickParts parts;
    world().BeginCreationBatch();
    engine::GameObject* object = Child(canvas, "JoyStick");
    object->AddComponent<engine::UIRect>();
    parts.background = Child(object, "Background")->AddComponent<engine::UIRect>();
    parts.handle = Child(object, "Handle")->AddComponent<engine::UIRect>();
    parts.stick = object->AddComponent<JoyStick>();
    parts.stick->background = parts.background;
    parts.stick->handle = parts.handle;
    parts.stick->radius = radius;
    parts.stick->type = type;
    parts.stick->spring = spring;
    world().EndCreationBatch();
    return parts;
  }

  // A HUD button of `size` centred `offset` canvas units from the canvas centre.
  engine::Button* AddButton(engine::Vec2 offset, engine::Vec2 size) {
    engine::GameObject* object = Child(Canvas(), "Button");
    engine::UIRect* rect = object->AddComponent<engine::UIRect>();
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(offset);
    object->AddComponent<engine::Image>();
    return object->AddComponent<engine::Button>();
  }

  // Where a widget sits on the canvas (canvas units from its centre).
  engine::Vec2 CanvasPoint(engine::UIRect* widget) const {
    const engine::Transform& canvas = canvasObject->transform();
    return engine::Vec2(canvas.InverseTransformPoint(widget->transform().position()));
  }

  // Opens the farm: the root manager makes the player manager, which finds the farmer and sets
  // him up. Opened on its own (no start scene), the farm begins play at its first frame.
  void Open(bool startScene = false) {
    game = OpenFarm(startScene);
    players = game->playerMgr();
  }

  InputTouch* Touch() const { return InputTouch::Instance(); }
  float Yaw() const { return farmer->transform().eulerAngles().y; }
  engine::Vec3 Forward() const { return farmer->transform().forward(); }
  engine::Vec3 Position() const { return farmer->transform().position(); }
  int AnimState() const { return anim->GetInteger("State"); }

  std::shared_ptr<const engine::AnimatorController> controller;
  engine::GameObject* canvasObject = nullptr;
  Player* farmer = nullptr;
  PlayerMove* move = nullptr;
  PlayerPick* pick = nullptr;
  engine::Animator* anim = nullptr;
  GameMgr* game = nullptr;
  PlayerMgr* players = nullptr;
  engine::InputDriver finger;
};

}  // namespace farmertest
