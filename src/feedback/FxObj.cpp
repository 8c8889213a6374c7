/*
 * Update adds up frame time until m_recycleTime is reached, then SetReset hands the object back
 * through the reset callback; SetShow starts the count over.
 */
#include "feedback/FxObj.h"

#include "platform/loop/Time.h"

void FxObj::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_objFx", m_objFx);
  engine::Field(v, "m_recycleTime", m_recycleTime);
}

void FxObj::SetShow() {
  if (engine::ParticleEffect* fx = m_objFx.get()) fx->Play();
  m_resetTimeCount = 0.f;
}

void FxObj::SetReset() {
  m_resetTimeCount = 0.f;
  InvokeResetCallBack();
}

void FxObj::Update() {
  m_resetTimeCount += engine::Time::deltaTime();
  if (m_resetTimeCount >= m_recycleTime) SetReset();
}
