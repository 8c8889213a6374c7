#pragma once
// How the camera director moves from one virtual camera to the next: a style (the easing curve,
// or a cut) and a duration in seconds.
#include <string>
#include <vector>

#include "platform/object/Reflect.h"

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, Linear };

template <>
struct EnumNames<CameraBlendStyle> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"Cut", "EaseInOut", "EaseIn", "EaseOut", "Linear"};
    return names;
  }
};

struct CameraBlendDefinition {
  CameraBlendStyle m_Style = CameraBlendStyle::EaseInOut;
  float m_Time = 2.f;

  // The duration a blend of this definition takes: 0 for a cut or a non-positive time.
  float BlendTime() const { return m_Style == CameraBlendStyle::Cut || m_Time <= 0.f ? 0.f : m_Time; }
  // The blend weight of the new camera at `t` (0..1 of the duration, clamped).
  float Evaluate(float t) const;

  void reflect(FieldVisitor& v) {
    Field(v, "m_Style", m_Style);
    Field(v, "m_Time", m_Time);
  }
};

}  // namespace engine
