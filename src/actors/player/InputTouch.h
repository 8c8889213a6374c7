#pragma once
// The joystick input: turns the primary pointer's drags into a stick vector. A press anchors the
// drag (Center), the drag gives Direction = TouchPoint - Center, zero inside the dead zone and
// clamped to `radius` outside (a floating stick drags its anchor along). A press that starts over
// the UI starts no drag. One instance, made through the scene-singleton base.
//
// OnDown, OnUp and OnClicking are multicast: subscribers (the joystick) add a comparable delegate and
// remove it by building it again. A new world starts them empty (once RegisterReset has run, which
// the instance and every subscriber do). A second InputTouch in the loaded scenes does nothing.
#include <vector>

#include "platform/math/Math.h"
#include "runtime/events/Delegate.h"
#include "runtime/singleton/MonoSingleton.h"

class InputTouch : public KV::MonoSingleton<InputTouch> {
 public:
  using InputCallBack = KV::Delegate<void()>;

  float deadZone = 1.f;  // editor-set, screen pixels
  float radius = 30.f;   // screen pixels; the joystick sets it when it registers
  bool isFixed = false;  // set by the joystick: a fixed stick keeps its anchor

  static inline std::vector<InputCallBack> OnDown;
  static inline std::vector<InputCallBack> OnUp;
  static inline std::vector<InputCallBack> OnClicking;

  std::string TypeName() const override { return "InputTouch"; }

  const engine::Vec2& Center() const { return m_center; }
  const engine::Vec2& LastPoint() const { return m_lastPoint; }
  const engine::Vec2& TouchPoint() const { return m_touchPoint; }
  bool Clicking() const { return m_clicking; }
  const engine::Vec2& Direction() const { return m_direction; }
  // A drag is under way and the finger is off the anchor.
  bool Moved() const;

  // Center and Direction to zero, no drag.
  void ResetInput();
  // Whether the pointer is over a UI element (false without an event system).
  bool IsTouchUI() const;
  // Empties the three callback lists at the start of every new world.
  static void RegisterReset();

  void Awake() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  engine::Vec2 m_center{0.f};
  engine::Vec2 m_lastPoint{0.f};
  engine::Vec2 m_touchPoint{0.f};
  bool m_clicking = false;
  engine::Vec2 m_direction{0.f};
};
