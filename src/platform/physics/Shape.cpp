/*
 * Builds world-space boxes and swept segments, and works out how deep two of them overlap, how far
 * a point lies from one and where a ray first meets one. ComputeContact picks a routine by the
 * pair of kinds and keeps the normal pointing towards the first shape. Work against a box is
 * mostly done in the box's own axes, where it is centred and aligned, and ToWorldDir turns the
 * results back. That relies on unit, perpendicular axes, which MakeBox gets from a unit rotation.
 * Non-finite values are not filtered along the way; IsFinite is the separate test for them.
 */
#include "platform/physics/Shape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float MaxComp(const Vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }
// Zero counts as positive, so a point on a centre plane still gets a full-length normal.
float SignOf(float v) { return v < 0.f ? -1.f : 1.f; }

Vec3 ToLocal(const WorldShape& box, const Vec3& p) {
  const Vec3 d = p - box.center;
  return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}
Vec3 ToWorldDir(const WorldShape& box, const Vec3& v) { return box.axes[0] * v.x + box.axes[1] * v.y + box.axes[2] * v.z; }

// Outside, the positive parts of q give the distance to the nearest face, edge or corner; inside,
// the largest q is the negative distance to the nearest face. With h = (1,1,1), p = (3,0,0) gives
// 2 and p = (0.5,0,0) gives -0.5.
float BoxLocalDistance(const Vec3& p, const Vec3& h) {
  const Vec3 q = glm::abs(p) - h;
  return glm::length(glm::max(q, Vec3{0.f})) + std::min(MaxComp(q), 0.f);
}

// The outward direction of a box surface nearest to a local point.
Vec3 BoxLocalNormal(const Vec3& p, const Vec3& h) {
  const Vec3 q = glm::abs(p) - h;
  if (MaxComp(q) > 0.f) {
    const Vec3 outside = glm::max(q, Vec3{0.f});
    const Vec3 n{SignOf(p.x) * outside.x, SignOf(p.y) * outside.y, SignOf(p.z) * outside.z};
    const float len = glm::length(n);
    if (len > 1e-12f) return n / len;
  }
  // Inside or on the surface, the face with the largest q is the nearest one; ties keep the
  // earlier axis.
  int axis = 0;
  if (q.y > q[axis]) axis = 1;
  if (q.z > q[axis]) axis = 2;
  Vec3 n{0.f};
  n[axis] = SignOf(p[axis]);
  return n;
}

// Closest points of two segments (after Ericsson, Real-Time Collision Detection 5.1.9).
void ClosestOnSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1, Vec3& c2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  constexpr float eps = 1e-12f;
  float s = 0.f, t = 0.f;
  // Both segments are points: s and t stay 0, which avoids dividing by a zero length.
  if (a <= eps && e <= eps) {
  } else if (a <= eps) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= eps) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // For parallel segments denom is about zero and any s may serve, so the start is taken and t
      // follows from it.
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      // Once t is clamped to an end, the s found for the unclamped t no longer fits and is solved
      // again for that end.
      if (t < 0.f) {
        t = 0.f;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1.f) {
        t = 1.f;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

ShapeContact RoundRound(const WorldShape& s1, const WorldShape& s2) {
  Vec3 c1, c2;
  ClosestOnSegments(s1.a, s1.b, s2.a, s2.b, c1, c2);
  const Vec3 d = c1 - c2;
  const float len = glm::length(d);
  ShapeContact c;
  // Coinciding cores have no direction between them, so up stands in and the normal stays unit
  // length.
  c.normal = len > 1e-9f ? d / len : math::Up;
  c.depth = s1.radius + s2.radius - len;
  // This is the middle of the overlap: with radii 1 and 1 and cores 1.5 apart, depth is 0.5 and
  // the point lies 0.75 from c2.
  c.point = c2 + c.normal * (s2.radius - 0.5f * c.depth);
  return c;
}

// Where along the segment la -> lb (box coordinates) the signed distance to the box of half extents h
// is least: the smallest such t in [0, 1]. The distance is convex along a segment and is solved exactly:
// outside the box it is the root of a sum of squares that is quadratic between the points where the
// segment crosses a face plane; inside, the largest of six lines.
float ClosestToBoxAlongSegment(const Vec3& la, const Vec3& lb, const Vec3& h) {
  const Vec3 d = lb - la;
  // A sphere ends here: its segment has no length, so every t gives the same point.
  if (glm::dot(d, d) <= 1e-12f) return 0.5f;

  // Outside: the least squared distance over the pieces between face-plane crossings. Most contacts
  // end here, since a capsule's core rarely enters what it touches.
  float cuts[8];
  // Two ends plus at most two crossings on each of three axes fill the eight slots exactly.
  int n = 0;
  cuts[n++] = 0.f;
  cuts[n++] = 1.f;
  for (int i = 0; i < 3; ++i)
    if (d[i] != 0.f)
      for (const float face : {h[i], -h[i]}) {
        const float t = (face - la[i]) / d[i];
        if (t > 0.f && t < 1.f) cuts[n++] = t;
      }
  std::sort(cuts, cuts + n);
  auto outside = [&](float t) {
    float sum = 0.f;
    for (int i = 0; i < 3; ++i) {
      const float q = std::fabs(la[i] + d[i] * t) - h[i];
      if (q > 0.f) sum += q * q;
    }
    return sum;
  };
  float bestT = 0.f, best = outside(0.f);
  for (int k = 0; k + 1 < n && best > 1e-10f; ++k) {
    const float t0 = cuts[k], t1 = cuts[k + 1];
    if (!(t1 > t0)) continue;
    // No face plane is crossed within a piece, so its midpoint tells which axes lie outside for
    // the whole piece.
    const float mid = 0.5f * (t0 + t1);
    float sab = 0.f, sbb = 0.f;
    for (int i = 0; i < 3; ++i) {
      const float p = la[i] + d[i] * mid;
      if (std::fabs(p) <= h[i]) continue;
      const float sign = SignOf(p);
      const float a = sign * la[i] - h[i], b = sign * d[i];
      sab += a * b;
      sbb += b * b;
    }
    // The minimum of the sum of (a + b t)^2 is at -sab / sbb. A piece parallel to the faces it is
    // outside of has a constant distance and takes its start. For la = (-2,3,0), lb = (2,3,0), h =
    // (1,1,1) the first piece gives 0.25, and later pieces only equal it.
    const float t = sbb > 1e-20f ? std::clamp(-sab / sbb, t0, t1) : t0;
    const float f = outside(t);
    if (f < best) {
      best = f;
      bestT = t;
    }
  }
  // Within rounding of the surface where the segment crosses a face counts as reaching the box.
  constexpr float kReached = 1e-10f;  // a squared distance: 1e-5
  if (best > kReached) return bestT;

  // It reaches the box: inside, the distance is the largest of six lines |p_i(t)| - h_i, least at an
  // end or where two of them cross.
  float slope[6], offset[6];
  for (int i = 0; i < 3; ++i) {
    slope[2 * i] = d[i];
    offset[2 * i] = la[i] - h[i];
    slope[2 * i + 1] = -d[i];
    offset[2 * i + 1] = -la[i] - h[i];
  }
  auto inside = [&](float t) {
    float g = slope[0] * t + offset[0];
    for (int k = 1; k < 6; ++k) g = std::max(g, slope[k] * t + offset[k]);
    return g;
  };
  // The search starts afresh, since the squared outside distance is zero throughout the box and
  // cannot rank depths.
  bestT = 0.f;
  best = inside(0.f);
  auto tryInside = [&](float t) {
    const float g = inside(t);
    if (g < best || (g == best && t < bestT)) {
      best = g;
      bestT = t;
    }
  };
  tryInside(1.f);
  // Crossings of lines that are not the largest there do no harm, as inside() takes the maximum of
  // all six again. From (-3,0,0) to (3,0,0) with h = (1,1,1), the two x lines cross at t = 0.5,
  // where the distance is -1.
  for (int k = 0; k < 6; ++k)
    for (int l = k + 1; l < 6; ++l)
      if (slope[k] != slope[l]) {
        const float t = (offset[l] - offset[k]) / (slope[k] - slope[l]);
        if (t > 0.f && t < 1.f) tryInside(t);
      }
  return bestT;
}

ShapeContact RoundBox(const WorldShape& round, const WorldShape& box) {
  const Vec3 la = ToLocal(box, round.a), lb = ToLocal(box, round.b);
  const Vec3 p = la + (lb - la) * ClosestToBoxAlongSegment(la, lb, box.halfExtents);
  const float sd = BoxLocalDistance(p, box.halfExtents);
  const Vec3 n = BoxLocalNormal(p, box.halfExtents);
  ShapeContact c;
  c.normal = ToWorldDir(box, n);
  c.depth = round.radius - sd;
  // Stepping back by sd along the normal puts the point on the box surface, whether p is outside
  // or inside.
  c.point = box.center + ToWorldDir(box, p) - c.normal * sd;
  return c;
}

// The corner of the box farthest along dir.
Vec3 Support(const WorldShape& box, const Vec3& dir) {
  Vec3 p = box.center;
  for (int i = 0; i < 3; ++i) p += box.axes[i] * (SignOf(glm::dot(box.axes[i], dir)) * box.halfExtents[i]);
  return p;
}

// A point already inside the box comes back unchanged.
Vec3 ClosestOnBox(const WorldShape& box, const Vec3& p) {
  const Vec3 l = glm::clamp(ToLocal(box, p), -box.halfExtents, box.halfExtents);
  return box.center + ToWorldDir(box, l);
}

// Separating-axis test over six face normals and nine edge cross products; the axis of least
// overlap becomes the normal. Separated boxes are not cut short: their overlap is negative and
// ends up as a negative depth.
ShapeContact BoxBox(const WorldShape& A, const WorldShape& B) {
  const Vec3 between = A.center - B.center;
  float best = 1e30f;
  Vec3 bestAxis = math::Up;
  auto test = [&](Vec3 axis, float bias) {
    const float len = glm::length(axis);
    // The cross product of parallel edges is nearly zero and gives no usable axis; the face axes
    // cover that case.
    if (len < 1e-6f) return;
    axis /= len;
    float rA = 0.f, rB = 0.f;
    for (int i = 0; i < 3; ++i) {
      rA += std::fabs(glm::dot(A.axes[i], axis)) * A.halfExtents[i];
      rB += std::fabs(glm::dot(B.axes[i], axis)) * B.halfExtents[i];
    }
    const float dist = glm::dot(between, axis);
    const float overlap = rA + rB - std::fabs(dist);
    // Edge axes must be clearly better than a face to win: resting contacts stay on faces.
    if (overlap * bias < best) {
      best = overlap * bias;
      // Flipped where needed to point from B to A.
      bestAxis = dist < 0.f ? -axis : axis;
    }
  };
  for (int i = 0; i < 3; ++i) test(B.axes[i], 1.f);
  for (int i = 0; i < 3; ++i) test(A.axes[i], 1.f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) test(glm::cross(A.axes[i], B.axes[j]), 1.05f);
  ShapeContact c;
  c.normal = bestAxis;
  // Recompute the plain overlap along the chosen axis (the bias only ranks axes).
  float rA = 0.f, rB = 0.f;
  for (int i = 0; i < 3; ++i) {
    rA += std::fabs(glm::dot(A.axes[i], bestAxis)) * A.halfExtents[i];
    rB += std::fabs(glm::dot(B.axes[i], bestAxis)) * B.halfExtents[i];
  }
  c.depth = rA + rB - std::fabs(glm::dot(between, bestAxis));
  const Vec3 deepA = Support(A, -bestAxis);
  c.point = 0.5f * (deepA + ClosestOnBox(B, deepA));
  return c;
}

}  // namespace

WorldShape WorldShape::MakeBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.axes = {rotation * Vec3{1.f, 0.f, 0.f}, rotation * Vec3{0.f, 1.f, 0.f}, rotation * Vec3{0.f, 0.f, 1.f}};
  s.halfExtents = glm::max(halfExtents, Vec3{0.f});
  Vec3 ext{0.f};
  // Each axis adds its absolute reach, so the bounds enclose the rotated box: half extents of 1
  // turned 45 degrees about z reach 1.414 in x and y.
  for (int i = 0; i < 3; ++i) ext += glm::abs(s.axes[i]) * s.halfExtents[i];
  s.bounds = {center - ext, center + ext};
  return s;
}

WorldShape WorldShape::MakeRound(const Vec3& a, const Vec3& b, float radius) {
  WorldShape s;
  s.kind = Kind::Round;
  s.a = a;
  s.b = b;
  // Negative radii become zero, but NaN passes through, because std::max returns its first
  // argument when the comparison fails; IsFinite can then still see it.
  s.radius = std::max(radius, 0.f);
  s.bounds = {glm::min(a, b) - Vec3{s.radius}, glm::max(a, b) + Vec3{s.radius}};
  return s;
}

bool WorldShape::IsFinite() const {
  if (kind == Kind::Box)
    return Finite(center) && Finite(axes[0]) && Finite(axes[1]) && Finite(axes[2]) && Finite(halfExtents);
  return Finite(a) && Finite(b) && std::isfinite(radius);
}

float WorldShape::SignedDistance(const Vec3& p) const {
  if (kind == Kind::Box) return BoxLocalDistance(ToLocal(*this, p), halfExtents);
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 1e-12f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
  return glm::length(p - (a + ab * t)) - radius;
}

ShapeContact ComputeContact(const WorldShape& first, const WorldShape& second) {
  using K = WorldShape::Kind;
  if (first.kind == K::Round && second.kind == K::Round) return RoundRound(first, second);
  if (first.kind == K::Round) return RoundBox(first, second);
  if (second.kind == K::Round) {
    // RoundBox's normal points from the box to the round shape, which is the second one here, so
    // it is reversed.
    ShapeContact c = RoundBox(second, first);
    c.normal = -c.normal;
    return c;
  }
  return BoxBox(first, second);
}

float RaycastShape(const WorldShape& shape, const Vec3& origin, const Vec3& dir, float maxDistance, Vec3& normal) {
  if (shape.kind == WorldShape::Kind::Box) {
    const Vec3 o = ToLocal(shape, origin);
    // Unit axes keep the direction's length, so t in box space is also the distance in the world.
    const Vec3 d{glm::dot(dir, shape.axes[0]), glm::dot(dir, shape.axes[1]), glm::dot(dir, shape.axes[2])};
    float tMin = 0.f, tMax = maxDistance;
    int hitAxis = -1;
    float hitSign = 1.f;
    for (int i = 0; i < 3; ++i) {
      const float h = shape.halfExtents[i];
      if (std::fabs(d[i]) < 1e-12f) {
        // A ray parallel to this pair of faces either misses outright or is not limited by them.
        if (o[i] < -h || o[i] > h) return -1.f;
        continue;
      }
      float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
      float s = -1.f;
      if (t1 > t2) {
        std::swap(t1, t2);
        s = 1.f;
      }
      // The ray is inside the box from the last entry to the first exit. From x = -3 along +x with
      // h = 1, it enters at 2 and leaves at 4, and the normal is -x; a maxDistance of 1 makes tMax
      // smaller than tMin, a miss.
      if (t1 > tMin) {
        tMin = t1;
        hitAxis = i;
        hitSign = s;
      }
      tMax = std::min(tMax, t2);
      if (tMin > tMax) return -1.f;
    }
    Vec3 n{0.f};
    if (hitAxis >= 0) n[hitAxis] = hitSign;
    // No entry ahead of the origin means the ray began in the box, so the normal faces back along
    // the ray.
    normal = hitAxis >= 0 ? ToWorldDir(shape, n) : -dir;
    return tMin;
  }
  // Spheres and capsules: march by the distance to the surface (exact for convex shapes).
  float t = 0.f;
  // Each step is the distance to the surface, so it cannot pass through. A ray that gets within
  // 1e-4 counts as a hit; one that runs past maxDistance or uses up the steps is a miss.
  for (int i = 0; i < 128 && t <= maxDistance; ++i) {
    const Vec3 p = origin + dir * t;
    const float d = shape.SignedDistance(p);
    if (d < 1e-4f) {
      if (t == 0.f && d < 0.f) {
        normal = -dir;
        return 0.f;
      }
      constexpr float e = 1e-3f;
      // Central differences of the distance approximate its gradient, which points straight out of
      // the surface.
      const Vec3 g{shape.SignedDistance(p + Vec3{e, 0, 0}) - shape.SignedDistance(p - Vec3{e, 0, 0}),
                   shape.SignedDistance(p + Vec3{0, e, 0}) - shape.SignedDistance(p - Vec3{0, e, 0}),
                   shape.SignedDistance(p + Vec3{0, 0, e}) - shape.SignedDistance(p - Vec3{0, 0, e})};
      normal = glm::length(g) > 1e-12f ? glm::normalize(g) : -dir;
      return t;
    }
    t += d;
  }
  return -1.f;
}

}  // namespace engine
