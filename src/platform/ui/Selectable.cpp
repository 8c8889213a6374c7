/*
 * Turns a screen point into a widget's local point, using its own UIRect and the event camera of
 * the outermost canvas.
 */
#include "platform/ui/Selectable.h"

#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UIRect.h"

namespace engine {

bool Selectable::ScreenToLocal(Vec2 screen, Vec2& local) {
  UIRect* rect = gameObject().GetComponent<UIRect>();
  if (!rect) return false;
  Canvas* root = nullptr;
  // The walk continues to the top of the hierarchy, so the last canvas found, the outermost, wins.
  for (const GameObject* go = &gameObject(); go; go = go->parentObject())
    if (Canvas* c = go->GetComponent<Canvas>()) root = c;
  return RectUtility::ScreenPointToLocalPointInRectangle(*rect, screen, root ? root->eventCamera() : nullptr, local);
}

}  // namespace engine
