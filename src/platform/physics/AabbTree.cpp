/*
 * Keeps fat boxes in a binary tree of index-linked nodes, and oversized ones in a plain list.
 * Insert, Remove and Move go through Place and Unplace, which log the touched box and pick the
 * store; the climb to the root then rebalances and refits the ancestors from their children. A
 * leaf number stays valid until Remove, but a reference to a node can break on Allocate. A linked
 * leaf's box may change only through Cover, which widens the ancestors itself.
 */
#include "platform/physics/AabbTree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

float Area(const Aabb& b) {
  const Vec3 d = b.max - b.min;
  return 2.f * (d.x * d.y + d.y * d.z + d.z * d.x);
}

bool Contains(const Aabb& outer, const Aabb& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
         outer.max.x >= inner.max.x && outer.max.y >= inner.max.y && outer.max.z >= inner.max.z;
}

Aabb Grown(const Aabb& b, float by) { return {b.min - Vec3{by}, b.max + Vec3{by}}; }

}  // namespace

Vec3 AabbTree::Inverse(const Vec3& dir) {
  Vec3 inv;
  for (int i = 0; i < 3; ++i) inv[i] = dir[i] != 0.f ? 1.f / dir[i] : std::numeric_limits<float>::infinity();
  return inv;
}

// Narrows [0, reach] to the stretch where the ray is between the planes of each axis, and misses
// once that is empty. For x from 2 to 4, origin 0 and dir 2, the crossings are t = 1 and t = 2, so
// a reach of 0.5 misses.
bool AabbTree::RayMeets(const Aabb& box, const Vec3& origin, const Vec3& dir, const Vec3& inverse, float reach) {
  float lo = 0.f, hi = reach;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these planes has no crossing, and zero times the infinite inverse would
    // give NaN, so the origin alone decides.
    if (dir[i] == 0.f) {
      if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
      continue;
    }
    float t1 = (box.min[i] - origin[i]) * inverse[i];
    float t2 = (box.max[i] - origin[i]) * inverse[i];
    if (t1 > t2) std::swap(t1, t2);
    lo = std::max(lo, t1);
    hi = std::min(hi, t2);
    if (lo > hi) return false;
  }
  return true;
}

int AabbTree::Allocate() {
  if (free_ == kNone) {
    nodes_.emplace_back();
    return static_cast<int>(nodes_.size() - 1);
  }
  const int id = free_;
  free_ = At(id).parent;
  At(id) = Node{};
  return id;
}

void AabbTree::Free(int id) {
  At(id) = Node{};
  At(id).parent = free_;
  At(id).height = -1;
  free_ = id;
}

int AabbTree::Insert(const Aabb& tight, std::uint32_t item, std::uint32_t layers) {
  const int leaf = Allocate();
  At(leaf).box = Grown(tight, margin_);
  At(leaf).item = item;
  At(leaf).layers = layers;
  Place(leaf);
  return leaf;
}

void AabbTree::SetLayers(int leaf, std::uint32_t layers) {
  At(leaf).layers = layers;
  // A large leaf has no ancestors, and its parent field may be left over from an earlier stay in
  // the tree.
  if (At(leaf).large) return;
  for (int id = At(leaf).parent; id != kNone; id = At(id).parent)
    At(id).layers = At(At(id).left).layers | At(At(id).right).layers;
}

void AabbTree::Remove(int leaf) {
  Unplace(leaf);
  Free(leaf);
}

void AabbTree::Changed(const Aabb& box) {
  changes_[version_ % kKeptChanges] = box;
  ++version_;
}

bool AabbTree::UnchangedSince(std::uint64_t version, const Aabb& box) const {
  // Older boxes have been overwritten, so the answer is a cautious no. From version 10 to 40 the
  // loop reads slots 10 to 31 and then 0 to 7.
  if (version_ - version > kKeptChanges) return false;
  for (std::uint64_t v = version; v < version_; ++v)
    if (changes_[v % kKeptChanges].Overlaps(box)) return false;
  return true;
}

void AabbTree::Place(int leaf) {
  Changed(At(leaf).box);
  const Vec3 extent = At(leaf).box.max - At(leaf).box.min;
  // Measured on the fat box: with margin 0.1 and a limit of 10, a tight extent of 9.9 becomes 10.1
  // and goes to the list. Unplace relies on this flag to find the leaf, even after Cover has grown
  // the box.
  At(leaf).large = std::max(extent.x, std::max(extent.y, extent.z)) >= oversized_;
  if (At(leaf).large)
    large_.push_back(leaf);
  else
    InsertLeaf(leaf);
}

void AabbTree::Unplace(int leaf) {
  Changed(At(leaf).box);
  if (At(leaf).large)
    std::erase(large_, leaf);
  else
    RemoveLeaf(leaf);
}

void AabbTree::Move(int leaf, const Aabb& tight) {
  const Aabb& fat = At(leaf).box;
  // Loose: a box grown by Cover, or left behind by a fast mover, would make every search wider.
  const float slack = 4.f * margin_ + 1e-4f;
  // A fresh box has a gap of one margin per side, so with margin 0.1 a side may fall behind by
  // about 0.3 more before the leaf is placed anew.
  const bool loose = glm::any(glm::greaterThan(tight.min - fat.min, Vec3{slack})) ||
                     glm::any(glm::greaterThan(fat.max - tight.max, Vec3{slack}));
  if (Contains(fat, tight) && !loose) return;
  // Unplace must still see the old box to log it; Place then logs the new one, so a move counts as
  // two changes. The leaf keeps its number.
  Unplace(leaf);
  At(leaf).box = Grown(tight, margin_);
  Place(leaf);
}

void AabbTree::Cover(int leaf, const Aabb& tight) {
  if (Contains(At(leaf).box, tight)) return;
  At(leaf).box = Union(At(leaf).box, Grown(tight, margin_));
  Changed(At(leaf).box);
  if (At(leaf).large) return;
  // Ancestors only grow: the tree stays valid without restructuring.
  for (int id = At(leaf).parent; id != kNone; id = At(id).parent) {
    // The ancestors further up contain this one, so they hold the leaf's box too.
    if (Contains(At(id).box, At(leaf).box)) break;
    At(id).box = Union(At(id).box, At(leaf).box);
  }
}

void AabbTree::InsertLeaf(int leaf) {
  if (root_ == kNone) {
    root_ = leaf;
    At(leaf).parent = kNone;
    return;
  }
  // Walk down to the sibling that adds the least surface to the tree.
  const Aabb box = At(leaf).box;
  int index = root_;
  while (!At(index).IsLeaf()) {
    const Node& n = At(index);
    const float area = Area(n.box);
    const float combined = Area(Union(n.box, box));
    // `inherited` is this node's growth, which a place further down has to pay as well. With area
    // 10 and union 14, cost is 28 and inherited 8. A leaf child with union 12 costs 20, an inner
    // child growing from 9 to 13 costs 12, so the walk goes on to the inner one.
    const float cost = 2.f * combined;
    const float inherited = 2.f * (combined - area);
    auto descendCost = [&](int child) {
      const Node& c = At(child);
      const float grown = Area(Union(box, c.box));
      return (c.IsLeaf() ? grown : grown - Area(c.box)) + inherited;
    };
    const float costLeft = descendCost(n.left);
    const float costRight = descendCost(n.right);
    if (cost < costLeft && cost < costRight) break;
    index = costLeft < costRight ? n.left : n.right;
  }
  const int sibling = index;
  const int oldParent = At(sibling).parent;
  const int newParent = Allocate();
  Node& p = At(newParent);
  p.parent = oldParent;
  p.box = Union(box, At(sibling).box);
  p.layers = At(leaf).layers | At(sibling).layers;
  p.height = At(sibling).height + 1;
  p.left = sibling;
  p.right = leaf;
  At(sibling).parent = newParent;
  At(leaf).parent = newParent;
  if (oldParent == kNone) {
    root_ = newParent;
  } else if (At(oldParent).left == sibling) {
    At(oldParent).left = newParent;
  } else {
    At(oldParent).right = newParent;
  }
  // Balance may put another node in this place, so the climb goes on from the one it returns.
  for (int id = At(leaf).parent; id != kNone; id = At(id).parent) {
    id = Balance(id);
    Refit(id);
  }
}

void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = kNone;
    return;
  }
  const int parent = At(leaf).parent;
  const int grandParent = At(parent).parent;
  const int sibling = At(parent).left == leaf ? At(parent).right : At(parent).left;
  if (grandParent == kNone) {
    root_ = sibling;
    At(sibling).parent = kNone;
    Free(parent);
    return;
  }
  if (At(grandParent).left == parent)
    At(grandParent).left = sibling;
  else
    At(grandParent).right = sibling;
  At(sibling).parent = grandParent;
  Free(parent);
  for (int id = grandParent; id != kNone; id = At(id).parent) {
    id = Balance(id);
    Refit(id);
  }
}

void AabbTree::Refit(int id) {
  Node& n = At(id);
  n.box = Union(At(n.left).box, At(n.right).box);
  n.layers = At(n.left).layers | At(n.right).layers;
  n.height = 1 + std::max(At(n.left).height, At(n.right).height);
}

int AabbTree::Balance(int iA) {
  Node& A = At(iA);
  if (A.IsLeaf() || A.height < 2) return iA;
  const int iB = A.left, iC = A.right;
  Node& B = At(iB);
  Node& C = At(iC);
  const int balance = C.height - B.height;
  // Lifts the taller child `iUp` into A's place; A keeps the shorter of its two children.
  auto lift = [&](int iUp, Node& up, bool upIsRight) {
    // Say B has height 0 and C height 2, with children of heights 1 and 0. C rises and keeps the
    // taller, A takes the shorter beside B: A sinks from height 3 to 1, and the place now has
    // height 2.
    const int iX = up.left, iY = up.right;
    const int iTall = At(iX).height > At(iY).height ? iX : iY;
    const int iShort = iTall == iX ? iY : iX;
    up.left = iA;
    // Copied before A.parent is overwritten; the old parent still names iA, by which the test
    // below finds the link to change.
    up.parent = A.parent;
    A.parent = iUp;
    if (up.parent == kNone)
      root_ = iUp;
    else if (At(up.parent).left == iA)
      At(up.parent).left = iUp;
    else
      At(up.parent).right = iUp;
    up.right = iTall;
    if (upIsRight)
      A.right = iShort;
    else
      A.left = iShort;
    At(iShort).parent = iA;
    // A is now a child of iUp, so it has to be refitted first.
    Refit(iA);
    Refit(iUp);
    return iUp;
  };
  if (balance > 1) return lift(iC, C, true);
  if (balance < -1) return lift(iB, B, false);
  return iA;
}

}  // namespace engine
