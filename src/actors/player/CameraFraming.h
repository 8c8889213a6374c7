#pragma once
// Where to put a camera of fixed orientation (yaw 0, pitched down) so that a set of world points
// projects inside a part of the viewport, as close to the points as that allows.
//
// In the camera's own axes the position is (alpha right, beta up, gamma forward). A point stays
// inside the left and right bounds for a range of alpha that narrows as the camera moves forward
// (gamma grows), and likewise inside the bottom and top bounds for beta; the closest camera is the
// largest gamma for which both ranges are still open, which has a closed form (no search).
#include <optional>
#include <span>

#include "platform/math/Math.h"
#include "platform/object/Reflect.h"

struct FrameBounds {  // parts of the viewport, 0..1, origin bottom-left
  float left = 0.f;
  float right = 1.f;
  float bottom = 0.f;
  float top = 1.f;

  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "left", left);
    engine::Field(v, "right", right);
    engine::Field(v, "bottom", bottom);
    engine::Field(v, "top", top);
  }
};

struct FrameLens {
  float pitchDegrees = 50.f;  // down from the horizon
  float fieldOfView = 45.f;   // vertical, degrees
  float aspect = 1.f;         // width / height of the viewport
};

struct FrameFit {
  engine::Vec3 position{0.f};
  engine::Quat rotation{1.f, 0.f, 0.f, 0.f};
};

// The rotation of a camera of yaw 0 pitched down by `pitchDegrees`.
engine::Quat FramingRotation(float pitchDegrees);

// The closest camera position (orientation from `lens`) that keeps every point inside `bounds`,
// never nearer than `minDistance` along the view to `anchor` nor than `near` to any point; centred
// on the points along the axis that has room to spare. Nothing for no points or empty bounds.
std::optional<FrameFit> FitCamera(std::span<const engine::Vec3> points, const engine::Vec3& anchor,
                                  const FrameLens& lens, const FrameBounds& bounds, float minDistance,
                                  float near = 1.f);

// Where a point lands in the viewport (0..1) of a camera at `fit` with `lens`; z is its distance
// along the view (negative behind the camera).
engine::Vec3 FramingViewportPoint(const FrameFit& fit, const FrameLens& lens, const engine::Vec3& world);
