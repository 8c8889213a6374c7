/*
 * Loads the start settings through reflection and, on waking, copies them into a configuration for
 * the client, unless a manual start is set.
 */
#include "platform/device/AdjustSceneObject.h"

namespace engine {

void AdjustSceneObject::reflect(FieldVisitor& v) {
  Field(v, "m_appToken", m_appToken);
  Field(v, "m_startManually", m_startManually);
  Field(v, "m_environment", m_environment);
  Field(v, "m_logLevel", m_logLevel);
  Field(v, "m_eventBuffering", m_eventBuffering);
  Field(v, "m_sendInBackground", m_sendInBackground);
}

void AdjustSceneObject::Awake() {
  if (m_startManually) return;
  // allowSuppressLogLevel has no field here, so it keeps its default of false.
  AdjustConfig config;
  config.appToken = m_appToken;
  config.environment = m_environment;
  config.logLevel = m_logLevel;
  config.eventBuffering = m_eventBuffering;
  config.sendInBackground = m_sendInBackground;
  AdjustClient::Get().Start(config);
}

}  // namespace engine
