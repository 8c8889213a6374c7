#pragma once
// The relay on a zone's trigger volume: the area that owns the zone installs one handler per
// notification at start-up (a later assignment replaces the earlier one), and the relay passes the
// other collider on. Which colliders reach the volume at all is the scene's layer matrix.
#include <functional>

#include "platform/object/Component.h"

namespace engine {
class Collider;
}

class TriggerCallBack : public engine::Component {
 public:
  using TriggerFn = std::function<void(engine::Collider& other)>;

  TriggerFn m_onTriggerEnter;
  TriggerFn m_onTriggerExit;
  TriggerFn m_onTriggerStay;

  std::string TypeName() const override { return "TriggerCallBack"; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
};
