#pragma once
// A farm scene entered through the start scene (so the purse counts), with the game's and the
// engine's component types registered for template copies, and builders of small goods templates.
#include <string>
#include <vector>

#include "core/GameComponents.h"
#include "economy/GoldMgr.h"
#include "game/data/FarmFixture.h"
#include "goods/Box.h"
#include "goods/EggBase.h"
#include "goods/EggMoney.h"
#include "goods/Feed.h"
#include "goods/FeedHeap.h"
#include "goods/MoneyRotate.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EngineComponents.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace farmtest {

class GoodsFixture : public FarmFixture {
 protected:
  // With openFarm false the test builds its scene first and opens the farm itself.
  explicit GoodsFixture(bool openFarm = true) {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    if (openFarm) game = OpenFarm(true);
  }

  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::Create(name, &parent->transform());
  }

  // A sack with its three layers.
  static Feed* MakeFeed(const std::string& name = "Feed") {
    engine::GameObject* root = engine::GameObject::Create(name);
    FeedHeap* heap = root->AddComponent<FeedHeap>();
    heap->m_topObj = Child(root, "Top");
    heap->m_middleObj = Child(root, "Middle");
    heap->m_downObj = Child(root, "Down");
    Feed* feed = root->AddComponent<Feed>();
    feed->m_feedHeap = heap;
    feed->m_itemThickness = 0.4f;
    return feed;
  }

  // An egg with a model per level in `levels` (prices 10 × level, coin counts = level).
  static EggBase* MakeEgg(engine::GameObject* root, const std::vector<int>& levels) {
    EggBase* egg = root->AddComponent<EggBase>();
    for (int level : levels) {
      EggBaseData data;
      data.m_obj = Child(root, "Level" + std::to_string(level));
      data.m_level = level;
      data.m_createMoneyNumber = level;
      data.m_createMoneyPrice = 10 * level;
      egg->m_eggDataList.push_back(data);
    }
    return egg;
  }

  // A box of `slots` slots, each holding an egg display of levels 1 and 2, 0.5 apart along x.
  static Box* MakeBox(int slots, const std::string& name = "Box") {
    engine::GameObject* root = engine::GameObject::Create(name);
    for (int i = 0; i < slots; ++i) {
      engine::GameObject* slot = Child(root, "Slot" + std::to_string(i));
      slot->transform().setLocalPosition({0.5f * static_cast<float>(i), 0.f, 0.f});
      MakeEgg(Child(slot, "Egg"), {1, 2})->gameObject().SetActive(false);
    }
    Box* box = root->AddComponent<Box>();
    box->m_maxPutCount = slots;
    box->m_itemThickness = 0.6f;
    return box;
  }

  // A coin: a body with a solid ball and a trigger ball, worth `value`.
  static EggMoney* MakeCoin(int value = 15, const std::string& name = "Coin") {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->AddComponent<engine::Rigidbody>();
    engine::SphereCollider* solid = root->AddComponent<engine::SphereCollider>();
    solid->radius = 0.1f;
    engine::SphereCollider* trigger = root->AddComponent<engine::SphereCollider>();
    trigger->radius = 0.3f;
    trigger->isTrigger = true;
    EggMoney* coin = root->AddComponent<EggMoney>();
    coin->m_moneyValue = value;
    root->AddComponent<MoneyRotate>();
    return coin;
  }

  int Purse() const { return game->goldMgr()->GetGold(EGoldType::Coin); }

  GameMgr* game = nullptr;
};

}  // namespace farmtest
