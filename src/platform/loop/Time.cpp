/*
 * Answers time queries from the current World. Without one, reads return resting values: zero for
 * the clocks, 1 for the scale and 1/60 for the fixed step.
 */
#include "platform/loop/Time.h"

#include "platform/loop/World.h"

namespace engine {

float Time::deltaTime() { return World::HasCurrent() ? World::Current().deltaTime : 0.f; }
float Time::unscaledDeltaTime() { return World::HasCurrent() ? World::Current().unscaledDeltaTime : 0.f; }
double Time::time() { return World::HasCurrent() ? World::Current().gameTime : 0.0; }
double Time::unscaledTime() { return World::HasCurrent() ? World::Current().unscaledGameTime : 0.0; }
double Time::realtimeSinceStartup() { return World::HasCurrent() ? World::Current().realTimeNow() : 0.0; }
std::int64_t Time::frameCount() { return World::HasCurrent() ? World::Current().frameCount : 0; }
float Time::timeScale() { return World::HasCurrent() ? World::Current().timeScale : 1.f; }
// Needs a running world, unlike the reads. A negative scale such as -2 becomes 0, so game time can
// stop but not run back.
void Time::setTimeScale(float scale) { World::Current().timeScale = scale < 0.f ? 0.f : scale; }
float Time::fixedDeltaTime() { return World::HasCurrent() ? World::Current().options().fixedDeltaTime : 1.f / 60.f; }

}  // namespace engine
