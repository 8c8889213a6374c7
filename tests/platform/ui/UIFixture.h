#pragma once
// A headless world with a screen-overlay canvas and an event system, and small widget builders.
#include "platform/input/InputDriver.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "support/TestWorld.h"

namespace farmtest {

class UITest : public WorldTest {
 protected:
  UITest() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvasObject = engine::GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }

  // A widget object with a rectangle centred `offset` canvas units from the parent's centre.
  engine::GameObject* Widget(const char* name, engine::Vec2 offset, engine::Vec2 size,
                             engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent ? parent : &canvasObject->transform());
    auto* rect = go->AddComponent<engine::UIRect>();
    rect->setSizeDelta(size);
    rect->setAnchoredPosition(offset);
    return go;
  }
  // A button with its image, counting its clicks into `clicks`.
  engine::Button* MakeButton(const char* name, engine::Vec2 offset, engine::Vec2 size, int& clicks,
                             engine::Transform* parent = nullptr) {
    auto* go = Widget(name, offset, size, parent);
    go->AddComponent<engine::Image>();
    auto* button = go->AddComponent<engine::Button>();
    button->onClick().AddListener([&clicks] { ++clicks; });
    return button;
  }

  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::InputDriver pointer;
};

}  // namespace farmtest
