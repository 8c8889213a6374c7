#pragma once
// Where the registered colliders are, for the physics step and the queries.
//
// Colliders without a body or character ("static") sit in two trees, solid ones and trigger volumes;
// colliders of bodies and characters in two more, small ones. A search names the trees it needs (the
// contacts of a step look at solids only, a solid's trigger contacts at triggers only). The transform
// of every registered collider is watched, so an
// entry is refit only after it was told that something changed (its pose, an ancestor's pose or
// parent, its object's layer, a setting of the collider): such an entry is "dirty" until refit.
//
// Two views of an entry's shape:
//   Step: `shape`, as of the last refit. The step refits the dirty entries at its start and keeps the
//         shapes of the bodies it moves itself; what code does during the step's notifications is
//         seen at the next step. Entries registered since the last refit are not in this view.
//   Now:  where the collider is at this moment, for queries. A dirty entry's current shape is computed
//         once per change, and its tree box grown to hold both views.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/object/Transform.h"
#include "platform/physics/AabbTree.h"
#include "platform/physics/Shape.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

class BroadPhase {
 public:
  using Id = std::uint32_t;
  static constexpr Id kNoId = 0xffffffffu;
  enum class View { Step, Now };
  enum Trees : unsigned {
    kStaticSolids = 1,
    kStaticTriggers = 2,
    kMovingSolids = 4,
    kMovingTriggers = 8,
    kSolids = kStaticSolids | kMovingSolids,
    kTriggers = kStaticTriggers | kMovingTriggers,
    kAllTrees = kSolids | kTriggers,
  };

  // What searches read comes first, so most of them touch an entry's first two cache lines only.
  struct Entry {
    Collider* collider = nullptr;
    std::uint64_t order = 0;      // registration order, the order of PhysicsSystem::colliders()
    const void* owner = nullptr;  // body, character or the collider: colliders of one owner never meet
    Rigidbody* body = nullptr;    // who moves it: refreshed when bodies, characters or parents change
    int layer = 0;
    bool moving = false;  // has a body or a character
    bool solid = false;
    bool finite = false;
    bool fresh = true;     // registered after the step's refit
    bool changed = false;  // the step's view differs from what the last trigger pass saw
    bool dirty = false;
    bool liveValid = false;
    bool liveFinite = false;
    bool isCharacter = false;  // the collider is a CharacterController
    WorldShape shape;          // the step's view

    // The Now view of a dirty entry.
    WorldShape live;
    Aabb before;  // bounds before the first change since the trigger pass looked
    CharacterController* character = nullptr;
    const Transform* node = nullptr;  // the collider's transform; a key only
    Id nextOnNode = kNoId;            // the next entry on the same transform
    int leaf = AabbTree::kNone;
    int tree = 0;            // which of the trees holds the leaf
    bool needsLive = false;  // dirty since the Now view was last made current
    bool reclassify = false;
    bool settingsChanged = false;  // trigger flag or layer: pairs must be looked at again
    bool used = false;
    std::uint32_t layerSlot = 0;  // its place in the list of its layer's entries
  };

  BroadPhase();
  ~BroadPhase();
  BroadPhase(const BroadPhase&) = delete;
  BroadPhase& operator=(const BroadPhase&) = delete;

  // Registration. `dying`: called from the collider's destructor, when its object may be half gone.
  Id Add(Collider& c);
  void Remove(Id id, bool dying);

  Entry& operator[](Id id) { return entries_[id]; }
  const Entry& operator[](Id id) const { return entries_[id]; }

  // Marks one entry, or every entry at or below a transform, for a refit (and a new owner).
  void MarkDirty(Id id, bool reclassify, bool settings);
  void MarkSubtree(Transform& top, bool reclassify);
  // The same after a turn of `top` alone: colliders whose shape such a turn cannot move are left as
  // they are (a sphere centred on `top`'s origin).
  void MarkTurned(Transform& top);
  // A character went away: the colliders it carried look for their owner again.
  void ForgetCharacter(const Collider* cc);
  // What the watch hook reports.
  void OnTransformChanged(Transform& t, Transform::Change what);
  // While set, pose reports are ignored: the step moves its bodies and refits them itself.
  void SetMuted(bool muted) { muted_ = muted; }

  // Refits every dirty entry (the step's view); entries whose view changed join `changed()`.
  void RefitDirty();
  // Refits one entry from its collider now, or moves its shape by `delta` (a body pushed by the step).
  void Refit(Id id);
  void Translate(Id id, const Vec3& delta);
  const std::vector<Id>& changed() const { return changed_; }
  void ClearChanged();
  // Marks every entry changed (the layer matrix changed: every pair must be looked at again).
  void ChangeAll();
  // Boxes of entries removed since the last call; the system wakes bodies that rested on them.
  std::vector<Aabb>& removedBoxes() { return removedBoxes_; }

  // A trigger flag or layer changed since the last refit: a collider may sit in the wrong static tree.
  bool settingsPending() const { return settingsPending_ > 0; }
  // Makes the Now view current; every query calls it first.
  void PrepareQueries();
  // The shape of an entry in a view, or nullptr when it has none (NaN pose, not in the step yet).
  const WorldShape* ShapeIn(View view, Id id) const;

  // The entries of a layer (as of the last refit), for a search by a collider whose layer meets so
  // few entries that looking at each beats walking the trees; and whether an entry sits in one of
  // the named trees, as a walk of them would find it.
  static constexpr int kLayers = 32;
  const std::vector<Id>& OnLayer(int layer) const { return byLayer_[static_cast<std::size_t>(layer)]; }
  bool EveryLayerListed() const { return offLayers_ == 0; }
  bool InTrees(Id id, unsigned trees) const {
    const Entry& e = entries_[id];
    return e.leaf != AabbTree::kNone && (trees & (1u << e.tree)) != 0;
  }

  // Calls accept(id, shape) for the entries of the named trees whose box may overlap `box`, then leaves
  // those accepted in `out` in registration order (or as found, when the caller orders them itself).
  template <class Accept>
  void Gather(const Aabb& box, View view, unsigned trees, std::vector<Id>& out, Accept&& accept, bool sorted = true) {
    out.clear();
    auto visit = [&](std::uint32_t id) {
      const WorldShape* s = ShapeIn(view, id);
      if (s && accept(id, *s)) out.push_back(id);
    };
    for (int t = 0; t < 4; ++t)
      if (trees & (1u << t)) trees_[t].Query(box, visit);
    if (sorted) SortByOrder(out);
  }
  // Gather for a search one collider makes again each step (`purpose` tells its searches apart): what
  // the static trees hold around `box` is remembered for `box` grown by `slack`, and searched again
  // only when the box leaves that or a static collider was placed anew there. `accept` may be offered
  // entries a little beyond `box` and must test the box itself.
  enum Purpose { kForTriggers, kForContacts, kForSweep, kForObstacles, kPurposes };
  // `layers`: the moving trees are searched for entries on these layers only (what the caller's
  // `accept` would turn away anyway), so a tree full of colliders the searcher cannot meet is
  // passed by.
  template <class Accept>
  void GatherNear(Id self, Purpose purpose, const Aabb& box, float slack, View view, unsigned trees,
                  std::vector<Id>& out, Accept&& accept, bool sorted = true,
                  std::uint32_t layers = AabbTree::kAllLayers) {
    out.clear();
    auto visit = [&](std::uint32_t id) {
      const WorldShape* s = ShapeIn(view, id);
      if (s && accept(id, *s)) out.push_back(id);
    };
    if (const unsigned statics = trees & (kStaticSolids | kStaticTriggers)) {
      for (Id id : StaticsNear(self, purpose, box, slack, statics)) visit(id);
    }
    for (int t = 2; t < 4; ++t)
      if (trees & (1u << t)) trees_[t].Query(box, layers, visit);
    if (sorted) SortByOrder(out);
  }
  // The tree bits of a collider on `layer`; one off the listed layers is on all of them.
  static std::uint32_t LayerBits(int layer) {
    return layer >= 0 && layer < kLayers ? 1u << layer : AabbTree::kAllLayers;
  }

  // Calls visit(id, shape) for the entries whose box the ray may meet within `reach` (Now view);
  // visit returns the reach from then on.
  template <class Visit>
  void Raycast(const Vec3& origin, const Vec3& dir, float reach, Visit&& visit) {
    auto each = [&](std::uint32_t id) {
      if (const WorldShape* s = ShapeIn(View::Now, id)) reach = visit(id, *s);
      return reach;
    };
    for (AabbTree& tree : trees_) tree.Raycast(origin, dir, reach, each);
  }

  // The entry's shape in the Now view when it is known without computing (not moved since it was
  // last computed, and not a body part, whose shape the step shifts instead of recomputing).
  const WorldShape* KnownShape(Id id) const {
    const Entry& e = entries_[id];
    if (e.body) return nullptr;
    if (e.dirty) return e.liveValid && e.liveFinite ? &e.live : nullptr;
    return e.finite && !e.fresh ? &e.shape : nullptr;
  }
  // Who moves a collider now: the entry's when it is up to date, else asked of the hierarchy.
  Rigidbody* BodyOf(const Collider& c) const;

  // The world shape of a collider, or false when it has none (NaN pose; one warning per collider).
  static bool ShapeOf(Collider& c, WorldShape& out);

 private:
  struct Near {
    Aabb box;
    std::uint64_t versions[2] = {0, 0};  // of the two static trees
    unsigned trees = 0;
    bool valid = false;
    std::vector<Id> ids;
  };
  const std::vector<Id>& StaticsNear(Id self, Purpose purpose, const Aabb& box, float slack, unsigned trees);
  void Classify(Id id);
  void SetBody(Id id, Rigidbody* body);
  void PlaceInTree(Id id, bool finite, const Aabb& bounds);
  int TreeFor(const Entry& e) const { return (e.moving ? 2 : 0) + (e.solid ? 0 : 1); }
  void SortByOrder(std::vector<Id>& ids) const;
  void Unlink(Id id);
  void JoinLayer(Id id, int layer);
  void LeaveLayer(Id id);

  std::vector<Entry> entries_;
  std::vector<Near> near_;  // kPurposes per entry
  std::vector<Id> freeIds_;
  std::uint64_t nextOrder_ = 1;
  AabbTree trees_[4];  // in the order of Trees
  std::unordered_map<const Transform*, Id> firstOnNode_;
  // Nodes of firstOnNode_ taken out when a transform lost its last collider, reused for the next
  // one: colliders switching on and off then allocate nothing.
  std::vector<std::unordered_map<const Transform*, Id>::node_type> spareNodes_;
  std::vector<Id> dirty_;
  std::vector<Id> needLive_;
  std::vector<Id> changed_;
  std::array<std::vector<Id>, kLayers> byLayer_;
  int offLayers_ = 0;  // entries on a layer outside 0..31 (they meet every layer)
  std::vector<Aabb> removedBoxes_;
  std::vector<Transform*> walk_;
  std::vector<std::pair<Transform*, bool>> turnWalk_;  // with: the node sits on the turned origin
  const Transform* lastPoseReport_ = nullptr;  // repeated reports of one transform need no new walk
  bool muted_ = false;
  int settingsPending_ = 0;
  Transform::WatchHook previousHook_;
  void* previousContext_;
};

}  // namespace engine
