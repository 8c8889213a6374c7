#pragma once
// A pooled one-shot particle effect: SetShow plays it, and m_recycleTime after it became active it
// returns itself to its pool.
#include "platform/anim/ParticleEffect.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "runtime/pool/IPoolObj.h"

class FxObj : public engine::Component, public IPoolObj {
 public:
  std::string TypeName() const override { return "FxObj"; }
  void reflect(engine::FieldVisitor& v) override;

  engine::Ref<engine::ParticleEffect> m_objFx;  // editor-set
  float m_recycleTime = 0.5f;                   // editor-set
  float m_resetTimeCount = 0.f;

  // Plays the effect and restarts the recycle timer.
  void SetShow();
  void Init() override {}
  // Back to the pool.
  void SetReset() override;

  void Update() override;
};
