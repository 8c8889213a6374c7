#pragma once
// A dynamic bounding-volume tree: boxes with an item number each, found by box or by ray in about
// log(n) steps. Leaves keep a box a little larger than the one given ("fat"), so a small move does
// not touch the tree; inserts and removals keep the tree balanced by rotations.
//
// Boxes much larger than the rest (a floor under the whole farm) stay out of the tree, in a short
// list searched one by one: inside the tree they would make every node above them as large as they
// are, and every search would visit everything.
//
// Nodes live in one vector with a free list: once the tree has grown to its size, inserting,
// removing, moving and searching allocate nothing.
#include <cstdint>
#include <vector>

#include "platform/physics/Shape.h"

namespace engine {

class AabbTree {
 public:
  static constexpr int kNone = -1;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  // `margin`: how much larger than given the leaf boxes are; `oversized`: the extent from which a box
  // is kept in the list.
  AabbTree(float margin, float oversized) : margin_(margin), oversized_(oversized) {}

  // Adds `item` with the box `tight` (kept with the margin around it) and the layer bits `layers`
  // (searches for other layers pass it by); returns its leaf.
  int Insert(const Aabb& tight, std::uint32_t item, std::uint32_t layers = kAllLayers);
  // The leaf's item is on other layers now.
  void SetLayers(int leaf, std::uint32_t layers);
  void Remove(int leaf);
  // The leaf's item now has the box `tight`: reinserted when it left its fat box or the fat box has
  // become much larger than it.
  void Move(int leaf, const Aabb& tight);
  // Grows the leaf's box so that it also holds `tight`, keeping what it held.
  void Cover(int leaf, const Aabb& tight);
  const Aabb& FatBox(int leaf) const { return nodes_[static_cast<std::size_t>(leaf)].box; }
  bool empty() const { return root_ == kNone; }
  // Counts the changes of leaf boxes (added, removed, moved, grown). The last few are kept with the
  // boxes they touched, so a search remembered at an older version still holds for a box that none
  // of the later changes touched.
  std::uint64_t version() const { return version_; }
  bool UnchangedSince(std::uint64_t version, const Aabb& box) const;

  // Calls visit(item) for each leaf whose fat box overlaps `box`.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit) const {
    Query(box, kAllLayers, visit);
  }
  // The same for the leaves on one of `layers`: a branch holding none of them is not walked.
  template <class Visit>
  void Query(const Aabb& box, std::uint32_t layers, Visit&& visit) const {
    for (const int id : large_) {
      const Node& n = nodes_[static_cast<std::size_t>(id)];
      if ((n.layers & layers) && Touch(n.box, box)) visit(n.item);
    }
    if (root_ == kNone) return;
    const Node& root = nodes_[static_cast<std::size_t>(root_)];
    if (!(root.layers & layers) || !Touch(root.box, box)) return;
    Stack stack;
    stack.Push(root_);
    while (!stack.Empty()) {
      const Node& n = nodes_[static_cast<std::size_t>(stack.Pop())];
      if (n.IsLeaf()) {
        visit(n.item);
        continue;
      }
      const Node& l = nodes_[static_cast<std::size_t>(n.left)];
      const Node& r = nodes_[static_cast<std::size_t>(n.right)];
      if ((l.layers & layers) && Touch(l.box, box)) stack.Push(n.left);
      if ((r.layers & layers) && Touch(r.box, box)) stack.Push(n.right);
    }
  }

  // Calls visit(item) for each leaf whose fat box the ray origin + t * dir meets for t in
  // [0, reach]; visit returns the reach from then on (a nearer hit shortens the search).
  template <class Visit>
  void Raycast(const Vec3& origin, const Vec3& dir, float reach, Visit&& visit) const {
    const Vec3 inverse = Inverse(dir);
    for (const int id : large_) {
      const Node& n = nodes_[static_cast<std::size_t>(id)];
      if (RayMeets(n.box, origin, dir, inverse, reach)) reach = visit(n.item);
    }
    Stack stack;
    stack.Push(root_);
    while (!stack.Empty()) {
      const int id = stack.Pop();
      if (id == kNone) continue;
      const Node& n = nodes_[static_cast<std::size_t>(id)];
      if (!RayMeets(n.box, origin, dir, inverse, reach)) continue;
      if (n.IsLeaf()) {
        reach = visit(n.item);
      } else {
        stack.Push(n.left);
        stack.Push(n.right);
      }
    }
  }

 private:
  struct Node {
    Aabb box;
    int parent = kNone;  // the next free node while free
    int left = kNone;    // kNone for a leaf
    int right = kNone;
    int height = 0;  // 0 for a leaf
    std::uint32_t item = 0;
    std::uint32_t layers = 0;  // of the leaf, or of every leaf below
    bool large = false;  // kept in large_, outside the tree
    bool IsLeaf() const { return left == kNone; }
  };

  // Depth-first work list on the caller's stack; a balanced tree never needs more than its height.
  class Stack {
   public:
    void Push(int id) {
      if (size_ < kFixed) [[likely]]
        fixed_[size_] = id;
      else
        PushMore(id);
      ++size_;
    }
    int Pop() {
      --size_;
      if (size_ < kFixed) [[likely]]
        return fixed_[size_];
      return PopMore();
    }
    bool Empty() const { return size_ == 0; }

   private:
    [[gnu::noinline]] void PushMore(int id) { more_.push_back(id); }
    [[gnu::noinline]] int PopMore() {
      const int id = more_.back();
      more_.pop_back();
      return id;
    }
    static constexpr std::size_t kFixed = 128;
    int fixed_[kFixed];
    std::size_t size_ = 0;
    std::vector<int> more_;
  };

  // Aabb::Overlaps without branches: searches test many boxes whose outcome no predictor guesses.
  static bool Touch(const Aabb& a, const Aabb& b) {
    return (a.min.x <= b.max.x) & (a.max.x >= b.min.x) & (a.min.y <= b.max.y) & (a.max.y >= b.min.y) &
           (a.min.z <= b.max.z) & (a.max.z >= b.min.z);
  }
  static Vec3 Inverse(const Vec3& dir);
  static bool RayMeets(const Aabb& box, const Vec3& origin, const Vec3& dir, const Vec3& inverse, float reach);

  int Allocate();
  void Free(int id);
  // Links a leaf into the tree, or into the list when large; and back out.
  void Place(int leaf);
  void Unplace(int leaf);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  // Restores the height balance at `id` by one rotation; returns the node now in its place.
  int Balance(int id);
  void Refit(int id);
  Node& At(int id) { return nodes_[static_cast<std::size_t>(id)]; }

  float margin_;
  float oversized_;
  std::vector<Node> nodes_;
  std::vector<int> large_;
  void Changed(const Aabb& box);

  int root_ = kNone;
  int free_ = kNone;
  std::uint64_t version_ = 0;
  static constexpr std::size_t kKeptChanges = 32;
  Aabb changes_[kKeptChanges];  // change n touched changes_[n % kKeptChanges]
};

}  // namespace engine
