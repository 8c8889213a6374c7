#pragma once
// The standard (Penner) easing curves, by name. Every tween shapes its progress with one of them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/object/Reflect.h"

namespace engine {

enum class Ease : std::int32_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// What a tween uses when nobody chose an easing: a gentle slow-down at the end.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for a linear fraction t in [0, 1]. The ends are exact: 0 at 0 and 1 at 1,
// so a tween lands on its end value; in between Elastic and Back may leave [0, 1].
float Evaluate(Ease ease, float t);

template <>
struct EnumNames<Ease> {
  static const std::vector<std::string>& Get();
};

}  // namespace engine
