// The tree against a plain list: whatever overlaps a box or meets a ray must be found, after any mix
// of inserts, removals, moves, grown boxes and layer changes, with a floor-sized box among small
// ones; a search for some layers finds those and passes the others by.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "platform/physics/AabbTree.h"

using namespace engine;

namespace {

// Shared by the trees of the two random tests and by the tolerance in Near, so changing it moves
// both together.
constexpr float kMargin = 0.1f;

// Random input from a fixed seed, so a failure repeats on the next run with the same library. The
// draws share one generator, and adding or reordering one changes all that follow.
class Scatter {
 public:
  explicit Scatter(unsigned seed) : rng_(seed) {}
  float Between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  // size limits the half extents, so sides can be up to twice as long. The lower bound of 0.05
  // keeps a box from being flat, and centres stay within 2 units of y = 0 so that the boxes crowd
  // into one layer.
  Aabb Box(float spread, float size) {
    const Vec3 c{Between(-spread, spread), Between(-2, 2), Between(-spread, spread)};
    const Vec3 h{Between(0.05f, size), Between(0.05f, size), Between(0.05f, size)};
    return {c - h, c + h};
  }

 private:
  std::mt19937 rng_;
};

// Independent slab test used as the reference answer. It narrows the stretch [lo, hi] of the ray
// that lies inside the box on each axis, and an empty stretch is a miss. For a box from x = 2 to 4
// and a ray from 0 along +x, a reach of 1 gives lo = 2 and hi = 1, a miss; a reach of 10 leaves 2
// to 4, a hit.
bool RayHitsBox(const Aabb& b, const Vec3& o, const Vec3& d, float reach) {
  float lo = 0.f, hi = reach;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them, so only the origin decides. It also
    // avoids dividing by zero.
    if (d[i] == 0.f) {
      if (o[i] < b.min[i] || o[i] > b.max[i]) return false;
      continue;
    }
    float t1 = (b.min[i] - o[i]) / d[i], t2 = (b.max[i] - o[i]) / d[i];
    // With a negative direction the far face is computed first, so the pair is put in order.
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
    if (lo > hi) return false;
  }
  return true;
}

// Everything found must have a box near the probe (the fat box is at most a few margins larger).
bool Near(const Aabb& box, const Aabb& probe) { return box.Overlaps(probe, 5.f * kMargin); }

TEST(AabbTreeTest, FindsEveryOverlapAndEveryRayHitThroughInsertsRemovalsAndMoves) {
  Scatter dice(7);
  AabbTree tree(kMargin, 16.f);
  std::map<std::uint32_t, std::pair<int, Aabb>> live;  // item -> leaf, box
  std::map<std::uint32_t, Aabb> spread;                // where it may be found: grown boxes hold both places
  std::map<std::uint32_t, std::uint32_t> layers;       // item -> its layer bit
  std::uint32_t next = 0;
  auto add = [&](const Aabb& b) {
    layers[next] = 1u << (next % 5 == 0 ? 3 : next % 3);  // most on layers 0-2, a fifth on 3
    live[next] = {tree.Insert(b, next, layers[next]), b};
    spread[next] = b;
    ++next;
  };
  auto both = [](const Aabb& x, const Aabb& y) { return Aabb{glm::min(x.min, y.min), glm::max(x.max, y.max)}; };
  add({Vec3{-40, -1, -40}, Vec3{40, 0, 40}});  // a floor under everything, kept out of the tree
  for (int i = 0; i < 400; ++i) add(dice.Box(30, 0.8f));

  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    // Remove some, add some, move some a little and some far, grow some.
    for (int k = 0; k < 10 && live.size() > 1; ++k) {
      auto it = std::next(live.begin(), static_cast<long>(1 + (round * 7 + k * 13) % (live.size() - 1)));
      tree.Remove(it->second.first);
      live.erase(it);
    }
    for (int k = 0; k < 10; ++k) add(dice.Box(30, 0.8f));
    for (auto& [item, entry] : live) {
      if (item == 0) continue;
      const float pick = dice.Between(0, 1);
      if (pick < 0.3f) {
        const Vec3 d{dice.Between(-0.15f, 0.15f), 0, dice.Between(-0.15f, 0.15f)};
        entry.second = {entry.second.min + d, entry.second.max + d};
        tree.Move(entry.first, entry.second);
        spread[item] = entry.second;
      } else if (pick < 0.35f) {
        entry.second = dice.Box(30, 0.8f);
        tree.Move(entry.first, entry.second);
        spread[item] = entry.second;
      } else if (pick < 0.37f) {
        const Aabb moved = dice.Box(30, 0.8f);
        tree.Cover(entry.first, moved);  // it may be at either place until the next move
        spread[item] = both(spread[item], moved);
        entry.second = moved;
      } else if (pick < 0.4f) {
        layers[item] = 1u << static_cast<int>(dice.Between(0, 3.99f));
        tree.SetLayers(entry.first, layers[item]);
      }
    }
    for (int q = 0; q < 40; ++q) {
      const Aabb probe = dice.Box(32, 3.f);
      std::set<std::uint32_t> found;
      tree.Query(probe, [&](std::uint32_t item) { EXPECT_TRUE(found.insert(item).second) << "reported twice"; });
      for (const auto& [item, entry] : live) {
        if (entry.second.Overlaps(probe)) EXPECT_TRUE(found.count(item)) << "missed " << item;
        if (found.count(item) && item != 0 && !Near(spread[item], probe)) ADD_FAILURE() << "far-off " << item;
      }
      for (std::uint32_t item : found) EXPECT_TRUE(live.count(item)) << "removed item " << item << " found";

      const std::uint32_t wanted = q % 2 ? 1u << 3 : (1u << 0 | 1u << 2);
      std::set<std::uint32_t> onLayers;
      tree.Query(probe, wanted, [&](std::uint32_t item) { onLayers.insert(item); });
      for (const auto& [item, entry] : live) {
        const bool on = (layers[item] & wanted) != 0;
        if (on && entry.second.Overlaps(probe)) EXPECT_TRUE(onLayers.count(item)) << "missed on its layer " << item;
        if (!on) EXPECT_FALSE(onLayers.count(item)) << "found off the layers asked " << item;
      }

      const Vec3 origin{dice.Between(-35, 35), dice.Between(-3, 3), dice.Between(-35, 35)};
      const Vec3 dir = glm::normalize(Vec3{dice.Between(-1, 1), dice.Between(-0.2f, 0.2f), dice.Between(-1, 1)});
      const float reach = dice.Between(1, 40);
      std::set<std::uint32_t> met;
      tree.Raycast(origin, dir, reach, [&](std::uint32_t item) {
        met.insert(item);
        return reach;
      });
      for (const auto& [item, entry] : live)
        if (RayHitsBox(entry.second, origin, dir, reach)) EXPECT_TRUE(met.count(item)) << "ray missed " << item;
    }
  }
}

TEST(AabbTreeTest, ShorteningTheReachOnEachHitStillEndsAtTheNearestBox) {
  Scatter dice(11);
  AabbTree tree(kMargin, 16.f);
  std::vector<Aabb> boxes;
  for (std::uint32_t i = 0; i < 300; ++i) {
    boxes.push_back(dice.Box(20, 1.f));
    tree.Insert(boxes.back(), i);
  }
  // Takes the latest entry over the axes without checking for a miss, so it is valid only after
  // RayHitsBox has accepted the box. Starting at 0 gives distance 0 when the origin is inside.
  auto entry = [](const Aabb& b, const Vec3& o, const Vec3& d) {  // where the ray enters the box
    float lo = 0.f;
    for (int i = 0; i < 3; ++i)
      if (d[i] != 0.f) lo = std::max(lo, std::min((b.min[i] - o[i]) / d[i], (b.max[i] - o[i]) / d[i]));
    return lo;
  };
  for (int q = 0; q < 200; ++q) {
    const Vec3 origin{dice.Between(-25, 25), dice.Between(-3, 3), dice.Between(-25, 25)};
    const Vec3 dir = glm::normalize(Vec3{dice.Between(-1, 1), dice.Between(-0.1f, 0.1f), dice.Between(-1, 1)});
    float best = 60.f;
    tree.Raycast(origin, dir, 60.f, [&](std::uint32_t item) {
      // The hit test uses the current best as its reach, so a box entered farther away is
      // rejected. The returned value lets the tree skip everything beyond it, and that skipping
      // must not lose a nearer box.
      if (RayHitsBox(boxes[item], origin, dir, best)) best = std::min(best, entry(boxes[item], origin, dir));
      return best;
    });
    // The plain list uses the same two functions, so a difference can come only from boxes the
    // tree left out.
    float expected = 60.f;
    for (const Aabb& b : boxes)
      if (RayHitsBox(b, origin, dir, expected)) expected = std::min(expected, entry(b, origin, dir));
    EXPECT_FLOAT_EQ(best, expected);
  }
}

TEST(AabbTreeTest, TellsWhetherAnyChangeSinceAVersionTouchedABox) {
  // A margin of 0 keeps the stored boxes exact, so the box from 2 to 3 is clear of the one from -1
  // to 1 on every axis.
  AabbTree tree(0.f, 16.f);
  const Aabb here{Vec3{-1.f}, Vec3{1.f}};
  const int near = tree.Insert({Vec3{2.f}, Vec3{3.f}}, 0);
  const std::uint64_t seen = tree.version();
  EXPECT_TRUE(tree.UnchangedSince(seen, here));
  tree.Insert({Vec3{10.f}, Vec3{11.f}}, 1);  // far away
  EXPECT_TRUE(tree.UnchangedSince(seen, here));
  tree.Move(near, {Vec3{0.5f}, Vec3{1.5f}});  // onto the box
  EXPECT_FALSE(tree.UnchangedSince(seen, here));
  // Taken after the move, so only the removal can be responsible for the next answer. The removed
  // box spanned 0.5 to 1.5 and overlapped the watched one.
  const std::uint64_t later = tree.version();
  tree.Remove(near);  // leaves from where it was
  EXPECT_FALSE(tree.UnchangedSince(later, here));
  const std::uint64_t before = tree.version();
  // None of these boxes comes near the watched one, yet the answer must be false: when the changes
  // can't all be accounted for, the tree has to report a possible change.
  for (std::uint32_t i = 0; i < 40; ++i) tree.Insert({Vec3{20.f + i}, Vec3{21.f + i}}, 2 + i);
  EXPECT_FALSE(tree.UnchangedSince(before, here)) << "too many changes to tell: the search must be made again";
}

}  // namespace
