/*
 * Derives debugging output from one target transform: Update logs its forward, right and up
 * directions, and GizmoPoints computes a row of points that starts at its position. Without a
 * target, both do nothing beyond returning.
 */
#include "debug/TestQueue.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/log/Log.h"
#include "runtime/util/Format.h"

namespace {

// Rounding noise of a rotation ("-0.00") prints as the zero it is.
double Shown(float v) { return std::fabs(v) < 0.005f ? 0.0 : static_cast<double>(v); }

// A direction as the engine's log prints vectors: "(0.00, 0.00, 1.00)".
std::string VectorText(const engine::Vec3& v) {
  char buffer[96];
  // Shown is applied to each component, as -0.004 would otherwise print as -0.00.
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", Shown(v.x), Shown(v.y), Shown(v.z));
  return buffer;
}

}  // namespace

std::vector<engine::Vec3> TestQueue::GizmoPoints() const {
  std::vector<engine::Vec3> points;
  const engine::Transform* target = m_target.get();
  if (!target) return points;
  const engine::Vec3 at = target->position();
  const float r = target->right().x;
  const float f = target->forward().x;
  points.reserve(kGizmoCount);
  // Point 0 is the position itself. With r 0.6 and f 0.8, point 2 is offset by 1.2 in x and -1.6
  // in z, while y stays level.
  for (int i = 0; i < kGizmoCount; ++i)
    points.emplace_back(at.x + r * static_cast<float>(i), at.y, at.z - f * static_cast<float>(i));
  return points;
}

void TestQueue::Update() {
  const engine::Transform* target = m_target.get();
  if (!target) return;
  engine::Log::Info(KV::Format("前后，前为={0}", VectorText(target->forward())));
  engine::Log::Info(KV::Format("左右，右为={0}", VectorText(target->right())));
  engine::Log::Info(KV::Format("上下，上为={0}", VectorText(target->up())));
}

void TestQueue::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_target", m_target);
  engine::Field(v, "m_queue", m_queue);
}
