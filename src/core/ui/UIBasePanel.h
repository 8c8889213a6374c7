#pragma once
// Base of the panels that the game states show and hide. The panel's visual root starts hidden;
// Show and Hide have the shape of EventManager listeners, so a panel registers them directly
// (bound to its own object, so an unloaded UI scene's panels drop out of the event lists).
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "runtime/events/EEventType.h"
#include "runtime/events/IEvent.h"

class UIBasePanel : public engine::Component {
 public:
  static constexpr const char* kShowNoRootWarning = "[Kolvi] ui root is null!";
  static constexpr const char* kHideNoRootWarning = "[UIBase] ui root is null!";

  engine::Ref<engine::GameObject> m_uiRoot;  // editor-set

  // Both always return true, as a listener that handled its event.
  bool Show(IEvent& evt);
  bool Hide(IEvent& evt);
  // Shows / hides without an event (a panel opening or closing itself).
  bool Show();
  bool Hide();
  bool IsShow() const;

  void Awake() override;
  void reflect(engine::FieldVisitor& v) override;

 protected:
  // Called after the root was shown / hidden; `evt` is nothing when no event caused it.
  virtual void OnShowed(IEvent* evt) {}
  virtual void OnHided(IEvent* evt) {}

  // Registers Show / Hide for `key`, bound to this panel's object.
  void ShowOn(EEventType key);
  void HideOn(EEventType key);

 private:
  bool DoShow(IEvent* evt);
  bool DoHide(IEvent* evt);
};
