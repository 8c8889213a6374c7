/*
 * Builds chickens whose models and animators can be inspected by type number. MakeChicken names
 * each model "Type" plus its number, and Shown and AnimOf find it again by that name, so the
 * naming must change in all three together.
 */
#pragma once
// Goods templates plus a chicken with a model per type, each model with an animator whose
// controller has the integer "State".
#include <memory>
#include <string>
#include <vector>

#include "farm/rack/ChickenBase.h"
#include "game/goods/GoodsFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace farmtest {

class ChickenFixture : public GoodsFixture {
 protected:
  static std::shared_ptr<const engine::AnimatorController> StateController() {
    return engine::AnimatorController::FromText(
        R"({"defaultState": "Idle", "parameters": [{"name": "State", "type": "int", "default": 0}],
            "states": [{"name": "Idle", "clip": "idle", "length": 1, "loop": true}]})",
        "chicken");
  }

  static ChickenBase* MakeChicken(const std::vector<int>& types, const std::string& name = "Chicken") {
    engine::GameObject* root = engine::GameObject::Create(name);
    ChickenBase* chicken = root->AddComponent<ChickenBase>();
    for (int type : types) {
      engine::GameObject* model = Child(root, "Type" + std::to_string(type));
      // The animator sits on a child of the model, not on the model itself, so the chicken has to
      // search below it.
      Child(model, "Body")->AddComponent<engine::Animator>()->SetController(StateController());
      ChickenBaseData data;
      data.m_obj = model;
      data.m_level = type;
      chicken->m_chickenDataList.push_back(data);
    }
    return chicken;
  }

  static bool Shown(const ChickenBase* chicken, int type) {
    // The type must be one given to MakeChicken, since the result of Find is used unchecked.
    // activeSelf ignores the parents, so the answer holds even for a hidden chicken.
    return chicken->transform().Find("Type" + std::to_string(type))->gameObject().activeSelf();
  }
  static engine::Animator* AnimOf(const ChickenBase* chicken, int type) {
    return chicken->transform().Find("Type" + std::to_string(type) + "/Body")->gameObject().GetComponent<engine::Animator>();
  }
};

}  // namespace farmtest
