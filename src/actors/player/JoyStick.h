#pragma once
// The on-screen stick: shows where the drag of InputTouch is anchored and where the finger is.
// Hidden while not touched unless `spring` is set.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {
class Camera;
class UIRect;
}  // namespace engine
class InputTouch;

class JoyStick : public engine::Component {
 public:
  enum class JoyType { Follow = 0, Fixed = 1 };

  engine::Ref<InputTouch> input;
  engine::Ref<engine::Camera> uiCamera;    // editor-set: screen-to-canvas conversion
  engine::Ref<engine::UIRect> background;  // editor-set
  engine::Ref<engine::UIRect> handle;      // editor-set
  float radius = 100.f;                    // editor-set, screen pixels
  bool spring = false;                     // editor-set: when false, hidden while not touched
  JoyType type = JoyType::Follow;          // editor-set
  engine::Ref<engine::UIRect> rootRect;    // the parent canvas's rectangle
  engine::Vec2 defalutPoint{0.f};          // the handle's rest position

  std::string TypeName() const override { return "JoyStick"; }

  bool Initialized() const { return m_initialized; }

  // Attaches to InputTouch (once).
  void Register();
  // Detaches the three subscriptions; Initialized reads false until the next Register.
  void Cancel();
  void ResetCoordinate();
  void SetCoordinate();
  void UpdateCoordinate();
  // The local point in rootRect that a screen point maps to through uiCamera.
  engine::Vec2 ScreenToCanvasPoint(const engine::Vec2& screen) const;

  void Awake() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  // Puts the widget on a point of rootRect.
  void PlaceAt(engine::UIRect* rect, const engine::Vec2& canvasPoint) const;

  bool m_initialized = false;
  // What UpdateCoordinate last drew, so a finger held still costs nothing.
  bool m_drawn = false;
  engine::Vec2 m_drawnCenter{0.f};
  engine::Vec2 m_drawnTouch{0.f};
  engine::Vec2 m_drawnScreen{0.f};
};

template <>
struct engine::EnumNames<JoyStick::JoyType> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"Follow", "Fixed"};
    return names;
  }
};
