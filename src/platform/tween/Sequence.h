#pragma once
// A sequence of tweens played as one: Append places after everything so far, Join alongside the
// last placed tween, Insert at a given time; intervals and callbacks take places too. Tweens put
// in a sequence stop playing on their own. A sequence is filled before its first step.
//
//   Sequence seq = Sequence::Create();
//   seq.Append(Tween::Move(t, a, 1.f)).Join(Tween::Scale(t, 2.f, 1.f)).AppendInterval(0.5f)
//      .AppendCallback([&] { ... }).SetLoops(3);
#include <functional>

#include "platform/tween/Tween.h"

namespace engine {

class SequenceCore;

class Sequence : public Tween {
 public:
  static Sequence Create();

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // The shaping setters, returning the sequence so that filling can go on.
  Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
  Sequence& SetLoops(int count) { return Self(Tween::SetLoops(count)); }
  Sequence& SetLink(Object* object) { return Self(Tween::SetLink(object)); }
  Sequence& OnComplete(std::function<void()> f) { return Self(Tween::OnComplete(std::move(f))); }
  Sequence& OnUpdate(std::function<void()> f) { return Self(Tween::OnUpdate(std::move(f))); }
  Sequence& OnStepComplete(std::function<void()> f) { return Self(Tween::OnStepComplete(std::move(f))); }

 private:
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
  Sequence& Self(Tween&) { return *this; }
  SequenceCore* seq() const;
};

}  // namespace engine
