#pragma once
// A farm scene's root manager (entered through the start scene, so the purse and the store are
// real) and small areas built in code: each with its locked and unlocked appearance, a price label
// and an unlock effect. Visitors are kinematic bodies with a box collider, moved by the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/GameMgr.h"
#include "core/NameCenter.h"
#include "economy/GoldMgr.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/areas/TriggerCallBack.h"
#include "game/data/FarmFixture.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/loop/Application.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/view/WorldText.h"
#include "save/SaveMgr.h"

namespace farmtest {

class AreaFixture : public FarmFixture {
 protected:
  void SetUp() override { root = OpenFarm(true); }

  GoldMgr& Gold() { return *root->goldMgr(); }
  std::int32_t Purse() { return Gold().GetGold(EGoldType::Coin); }
  void SetPurse(std::int32_t coins) {
    const std::int32_t now = Purse();
    if (coins > now) Gold().AddGold(EGoldType::Coin, coins - now);
    if (coins < now) Gold().ReduceGold(EGoldType::Coin, now - coins);
  }

  // Starts over as a new process on the same device that is no longer in its first game.
  void Restart() {
    engine::Application::SendFocus(false);
    world_.reset();
    engine::WorldOptions options;
    options.persistentDataPath = dataPath();
    world_ = std::make_unique<engine::World>(options);
    root = OpenFarm(true);
  }

  // A new area component of type T on its own object (below `parent` when given), with the editor
  // values set; it is not started.
  template <class T>
  T* MakeArea(const std::string& name, std::int32_t id, std::int32_t price, bool initUnlock = false,
              engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    T* area = go->AddComponent<T>();
    area->m_unlockID = id;
    area->m_unlockPrice = price;
    area->m_isInitUnlock = initUnlock;
    area->m_lockObj = engine::GameObject::Create("Lock", &go->transform());
    area->m_unlockObj = engine::GameObject::Create("Unlock", &go->transform());
    area->m_remainPriceTx = engine::GameObject::Create("Price", &go->transform())->AddComponent<engine::WorldText>();
    area->m_unlockFx = engine::GameObject::Create("Fx", &go->transform())->AddComponent<engine::ParticleEffect>();
    return area;
  }

  // A trigger volume with its relay, a unit box at `at`.
  static TriggerCallBack* MakeZone(const std::string& name, engine::Transform* parent, const engine::Vec3& at) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform().setPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    return go->AddComponent<TriggerCallBack>();
  }

  // Something that moves (a kinematic body), far from everything until the test moves it.
  static engine::GameObject* MakeVisitor(const std::string& tag) {
    engine::GameObject* go = engine::GameObject::Create("Visitor");
    go->setTag(tag);
    go->transform().setPosition({100.f, 0.f, 100.f});
    go->AddComponent<engine::BoxCollider>()->size = engine::Vec3(0.5f);
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return go;
  }

  GameMgr* root = nullptr;
};

}  // namespace farmtest
