#pragma once
// A value carried from one number (or vector) to another, handed to a setter at every step.
#include <functional>

#include "platform/math/Math.h"
#include "platform/tween/TweenCore.h"

namespace engine {

template <class T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(T from, T to, std::function<void(const T&)> setter)
      : from_(from), to_(to), setter_(std::move(setter)) {}

  const T& value() const { return value_; }

 protected:
  void Render(double position) override {
    const float e = EasedFraction(position);
    value_ = from_ + (to_ - from_) * e;
    if (setter_) setter_(value_);
  }

 private:
  T from_;
  T to_;
  T value_ = from_;
  std::function<void(const T&)> setter_;
};

// Nothing to show: an interval, or a callback placed in a sequence (its OnComplete).
class EmptyTween final : public TweenCore {
 protected:
  void Render(double) override {}
};

}  // namespace engine
