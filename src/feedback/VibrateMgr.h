#pragma once
// The farm scene's haptics manager: three strengths mapped to pulse durations, and one pulse at a
// time (a request while a pulse runs is dropped, whatever its strength). The device layer below
// (KV::VibrateHelper) adds the stored on/off switch.
#include "core/IMgr.h"
#include "feedback/EVibrateType.h"
#include "platform/object/Component.h"

class VibrateMgr : public engine::Component, public IMgr {
 public:
  std::string TypeName() const override { return "VibrateMgr"; }
  void reflect(engine::FieldVisitor& v) override;

  static constexpr float kShortTime = 0.1f;
  static constexpr float kMiddleTime = 0.5f;
  static constexpr float kLongTime = 1.0f;

  // Editor-set pulse durations, in seconds.
  float m_vibrateShortTime = kShortTime;
  float m_vibrateMiddleTime = kMiddleTime;
  float m_vibrateLongTime = kLongTime;
  // Time left of the running pulse.
  float m_vibrateTimeCount = 0.f;
  bool m_canVibrate = true;

  void Init() override {}
  void SetVibrate(EVibrateType type);
  // Counts the running pulse down; ready again once it has run out.
  void UpdateTimeCount();

  void Update() override;
};
