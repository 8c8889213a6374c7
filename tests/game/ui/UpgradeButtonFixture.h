/*
 * Gives button tests a farm with fixed prices, a canvas, an event system and a finger. The
 * constructor writes the tuning, Open then loads the farm with it, and only after that can levels
 * be read or buttons be put on the canvas. AddButton wires a button's parts but leaves Init and
 * OnShow to its caller. Tap presses the button through the input driver, and Look or ExpectLook
 * reads the result from the widgets themselves.
 */
#pragma once
// Upgrade buttons built in code on an overlay canvas, over a farm root manager whose tuning has
// known prices. The purse is the saved coin item (the game entered through the start scene).
//
// Prices at level 1: Chicken_CreateEggTime 10, Chicken_Number 30, Chicken_Type 70 (2 levels),
// Worker_Number 12, Worker_MoveSpeed 13, Worker_Capacity 14, Player_MoveSpeed 15, Player_Capacity 16.
// Every list has 3 levels except Chicken_Type's 2.
#include <string>

#include "data/loader/GameConsts.h"
#include "economy/UIUpgradeBtnBase.h"
#include "game/data/FarmFixture.h"
#include "platform/input/InputDriver.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "save/GameSaver.h"

namespace uitest {

// An entry's m_cost is the price of leaving that level, so the last entry's 0 is never charged.
// With costs 30, 40 and 0, a button shows 30 at level 1, 40 at level 2 and MAX at level 3. The
// workers' list is keyed m_numberDatalist, with a small l, unlike the chickens'.
inline const char* kButtonTuning = R"({
  "m_chickenLevelData": {
    "m_timeDataList": [{"m_cost": 10, "m_time": 6}, {"m_cost": 20, "m_time": 5}, {"m_cost": 0, "m_time": 4}],
    "m_numberDataList": [{"m_cost": 30, "m_number": 2}, {"m_cost": 40, "m_number": 3}, {"m_cost": 0, "m_number": 4}],
    "m_typeDataList": [{"m_cost": 70}, {"m_cost": 0}]
  },
  "m_workerLevelData": {
    "m_numberDatalist": [{"m_cost": 12, "m_number": 0}, {"m_cost": 25, "m_number": 1}, {"m_cost": 0, "m_number": 2}],
    "m_moveSpeedDataList": [{"m_cost": 13, "m_moveSpeed": 3}, {"m_cost": 26, "m_moveSpeed": 4}, {"m_cost": 0, "m_moveSpeed": 5}],
    "m_capacityDataList": [{"m_cost": 14, "m_capacity": 4}, {"m_cost": 28, "m_capacity": 5}, {"m_cost": 0, "m_capacity": 6}]
  },
  "m_playerLevelData": {
    "m_moveSpeedDataList": [{"m_cost": 15, "m_moveSpeed": 4}, {"m_cost": 30, "m_moveSpeed": 5}, {"m_cost": 0, "m_moveSpeed": 6}],
    "m_capacityDataList": [{"m_cost": 16, "m_capacity": 10}, {"m_cost": 32, "m_capacity": 12}, {"m_cost": 0, "m_capacity": 14}]
  }
})";

// What a player sees of one button.
struct ButtonLook {
  // Not simply the opposite of covered: at the last level a button is neither clickable nor
  // covered.
  bool clickable;
  bool covered;
  std::string level;
  std::string cost;
};

class UpgradeButtonTest : public farmtest::FarmFixture {
 protected:
  // Written at construction so that the file is in place before a test can open the farm.
  UpgradeButtonTest() { content.Write(DataMgr::kDefaultTuningFile, std::string(kButtonTuning)); }

  void Open() {
    game = OpenFarm(true);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  // A button for `type` whose face sits `x` canvas units right of the canvas centre, under
  // `parent` (the canvas when nullptr). Not initialised.
  UIUpgradeBtnBase* AddButton(ELevelType type, float x = 0.f, engine::GameObject* parent = nullptr) {
    // The upgrade component sits on this outer object, while the image, the button and the texts
    // hang below it. Moving this rect moves the whole button.
    engine::GameObject* root = engine::GameObject::Create("Upgrade", &(parent ? parent : canvas)->transform());
    engine::UIRect* rootRect = root->AddComponent<engine::UIRect>();
    rootRect->setSizeDelta({200.f, 200.f});
    rootRect->setAnchoredPosition({x, 0.f});
    UIUpgradeBtnBase* button = root->AddComponent<UIUpgradeBtnBase>();
    button->m_levelType = type;
    engine::GameObject* face = Widget("Button", root, {200.f, 200.f});
    face->AddComponent<engine::Image>();
    button->m_upgradeBtn = face->AddComponent<engine::Button>();
    button->m_levelTx = Widget("Level", face, {80.f, 40.f})->AddComponent<engine::Text>();
    button->m_costTx = Widget("Cost", face, {80.f, 40.f})->AddComponent<engine::Text>();
    // As large as the face, so an active mask covers all of the button.
    button->m_maskImage = Widget("Mask", face, {200.f, 200.f})->AddComponent<engine::Image>();
    return button;
  }

  // Sets only a size. The position stays at its default, so nested widgets follow the parent that
  // AddButton places.
  static engine::GameObject* Widget(const std::string& name, engine::GameObject* parent, engine::Vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent->transform());
    object->AddComponent<engine::UIRect>()->setSizeDelta(size);
    return object;
  }

  static ButtonLook Look(const UIUpgradeBtnBase& b) {
    return {b.m_upgradeBtn.get()->interactable(), b.m_maskImage.get()->gameObject().activeSelf(),
            b.m_levelTx.get()->text(), b.m_costTx.get()->text()};
  }

  // A finger taps the button's face.
  void Tap(UIUpgradeBtnBase& b) {
    engine::UIRect* face = b.m_upgradeBtn.get()->gameObject().GetComponent<engine::UIRect>();
    // No frame need have run since the button was placed, so the layout is brought up to date
    // before its position is read.
    face->Layout();
    // On an overlay canvas the world position is also the screen position, so it can be given to
    // the finger unchanged.
    const engine::Vec3 at = face->transform().position();
    finger.Tap({at.x, at.y});
  }

  // Returns the saved item itself, so writes change the purse. Tests assign count before the
  // buttons exist, and use Add or Reduce where a button has to notice the change.
  ObjItem& Purse() { return *GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin); }
  int Level(ELevelType type) { return game->dataMgr()->GetLevel(type); }

  GameMgr* game = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::InputDriver finger;
};

// Compares field by field, so a failure names the part that differs and the moment given in when.
inline void ExpectLook(const UIUpgradeBtnBase& b, const ButtonLook& want, const std::string& when) {
  const ButtonLook got{b.m_upgradeBtn.get()->interactable(), b.m_maskImage.get()->gameObject().activeSelf(),
                       b.m_levelTx.get()->text(), b.m_costTx.get()->text()};
  EXPECT_EQ(got.clickable, want.clickable) << when << ": clickable";
  EXPECT_EQ(got.covered, want.covered) << when << ": covered";
  EXPECT_EQ(got.level, want.level) << when << ": level text";
  EXPECT_EQ(got.cost, want.cost) << when << ": cost text";
}

}  // namespace uitest
