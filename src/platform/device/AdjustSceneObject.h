#pragma once
// The Adjust SDK's own scene object. A scene that holds one decides who starts the SDK: unless it
// is set to start manually, it starts the SDK itself with its own fields when it wakes, and the
// game's adapter leaves the start to it.
#include <string>

#include "platform/device/AdjustClient.h"
#include "platform/object/Component.h"

namespace engine {

class AdjustSceneObject : public Component {
 public:
  std::string TypeName() const override { return "AdjustSceneObject"; }
  void reflect(FieldVisitor& v) override;
  void Awake() override;

  std::string m_appToken;
  bool m_startManually = true;
  AdjustEnvironment m_environment = AdjustEnvironment::Sandbox;
  AdjustLogLevel m_logLevel = AdjustLogLevel::Info;
  bool m_eventBuffering = false;
  bool m_sendInBackground = false;
};

}  // namespace engine
