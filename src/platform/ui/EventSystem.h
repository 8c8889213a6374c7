#pragma once
// Hands the pointer to the UI. Each frame, right after input is sampled, it finds the widget under
// every pointer that went down (the topmost raycast-target Graphic, then the first enabled
// Selectable on it or above it), tells it of the press, of drags while held, of the release, and
// of a click when the pointer comes up over the widget it went down on. Touches are the pointers
// when there are any, otherwise the mouse (button 0).
//
// The UI has no pointer without an event system in the loaded scenes: nothing is clicked and
// IsPointerOverUI is false.
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace engine {

class Graphic;
class Selectable;

class EventSystem : public Component {
 public:
  static constexpr int kMousePointerId = -1;

  // The first enabled event system of the loaded scenes, or nullptr.
  static EventSystem* current();
  // Whether the pointer (the mouse, or the touch with that finger id) is over an active,
  // raycast-target graphic whose canvases (the root and any nested one) are all enabled.
  static bool IsPointerOverUI(int pointerId = kMousePointerId);
  // The raycast-target graphics under a screen point, topmost first: overlay canvases above
  // camera canvases, a higher sorting order above a lower, and within a canvas what is drawn
  // later (further down the hierarchy) above what is drawn earlier. A canvas seen through a
  // camera is hit only inside that camera's viewport.
  static std::vector<Graphic*> RaycastAll(Vec2 screen);
  // The widget a press at the screen point reaches, or nullptr.
  static Selectable* SelectableAt(Vec2 screen);

  // One frame of pointer handling (the frame's input must already be sampled).
  void Process();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Pointer {
    int id = kMousePointerId;
    Ref<Selectable> pressed;
    Vec2 lastPosition{0.f};
  };
  void HandlePointer(int id, bool began, bool held, bool ended, bool canceled, Vec2 position);

  std::vector<Pointer> pointers_;
};

}  // namespace engine
