/*
 * Keeps one entry per registered collider and files its box in one of four trees, split by static
 * or moving and by solid or trigger. Transform reports do no geometry: they mark entries dirty,
 * and the shape is worked out later, by RefitDirty for the step or by PrepareQueries for queries,
 * with the refit reusing what a query already computed. An entry whose step view changed is listed
 * once in `changed_`, with its earlier box in `before`, until ClearChanged. Ids are slots that get
 * reused, so Remove takes an id off the pending lists before freeing it.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// Static boxes rarely move; bodies and characters move a little every step.
constexpr float kStaticMargin = 0.05f;
constexpr float kMovingMargin = 0.2f;
// Floors and long walls: larger than anything a farm has many of.
constexpr float kOversized = 16.f;

// Climbs from the collider's own object to the root and returns the first enabled character, so an
// enabled character finds itself or one beside it before any on an ancestor.
CharacterController* AttachedCharacter(const Collider& c) {
  for (const GameObject* go = &c.gameObject(); go; go = go->parentObject())
    for (const auto& comp : go->components())
      if (auto* cc = ComponentCast<CharacterController>(comp.get()); cc && cc->enabled()) return cc;
  return nullptr;
}

// Compares exactly, without a tolerance, so the smallest shift counts as a change. A NaN never
// equals itself, which is why callers test for finite shapes first.
bool SameShape(const WorldShape& a, const WorldShape& b) {
  return a.kind == b.kind && a.center == b.center && a.axes == b.axes && a.halfExtents == b.halfExtents && a.a == b.a &&
         a.b == b.b && a.radius == b.radius && a.bounds.min == b.bounds.min && a.bounds.max == b.bounds.max;
}

void ReportToBroadPhase(void* context, Transform& t, Transform::Change what) {
  static_cast<BroadPhase*>(context)->OnTransformChanged(t, what);
}

}  // namespace

BroadPhase::BroadPhase()
    : trees_{{kStaticMargin, kOversized},
             {kStaticMargin, kOversized},
             {kMovingMargin, kOversized},
             {kMovingMargin, kOversized}},
      previousHook_(Transform::watchHook()),
      previousContext_(Transform::watchContext()) {
  Transform::SetWatchHook(&ReportToBroadPhase, this);
}

BroadPhase::~BroadPhase() {
  // Puts the earlier hook back only while this object's hook is still installed; one set later by
  // someone else stays.
  if (Transform::watchContext() == this) Transform::SetWatchHook(previousHook_, previousContext_);
}

bool BroadPhase::ShapeOf(Collider& c, WorldShape& out) {
  // `out` is written even when the result is false, so callers must go by the returned flag and
  // not by the shape.
  out = c.ComputeWorldShape();
  if (out.IsFinite()) return true;
  if (!c.warnedNonFinite_) {
    c.warnedNonFinite_ = true;
    Log::Warning("Collider on '" + c.gameObject().name() + "' has a non-finite position or size; it is ignored.");
  }
  return false;
}

// ---- registration ----

BroadPhase::Id BroadPhase::Add(Collider& c) {
  Id id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<Id>(entries_.size());
    entries_.emplace_back();
  }
  Entry& e = entries_[id];
  // A reused slot still holds defaults only after this reset; `fresh` starts true, which hides the
  // entry from the step's view until RefitDirty.
  e = Entry{};
  e.used = true;
  if (near_.size() < entries_.size() * kPurposes) near_.resize(entries_.size() * kPurposes);
  // Id 3 owns slots 12 to 15. They are invalidated because a reused id would otherwise inherit the
  // neighbours remembered for the previous collider.
  for (int p = 0; p < kPurposes; ++p) near_[id * kPurposes + p].valid = false;
  e.collider = &c;
  e.node = &c.transform();
  e.order = nextOrder_++;
  e.isCharacter = ComponentCast<CharacterController>(&c) != nullptr;
  // Colliders on one transform form a linked list through `nextOnNode`; the map holds its head,
  // and a new entry goes in front.
  if (auto it = firstOnNode_.find(e.node); it != firstOnNode_.end()) {
    e.nextOnNode = it->second;
    it->second = id;
  } else if (!spareNodes_.empty()) {
    auto node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    node.key() = e.node;
    node.mapped() = id;
    firstOnNode_.insert(std::move(node));
  } else {
    firstOnNode_.emplace(e.node, id);
  }
  c.transform().AddWatches(1);
  // Order matters here: the owner and `solid` pick the tree, and the layer gives the leaf its
  // bits, so all three must be set before PlaceInTree.
  Classify(id);
  e.solid = !c.isTrigger || e.isCharacter;
  JoinLayer(id, c.gameObject().layer());
  // Queries see it at once; its first refit, which logs a NaN pose, comes with the next step.
  e.shape = c.ComputeWorldShape();
  e.finite = e.shape.IsFinite();
  e.before = e.shape.bounds;
  PlaceInTree(id, e.finite, e.shape.bounds);
  // Dirty although the shape was just computed: the next RefitDirty has to clear `fresh` and
  // report the entry as changed.
  e.dirty = true;
  dirty_.push_back(id);
  e.needsLive = true;
  needLive_.push_back(id);
  // The new collider may sit below the transform reported last, whose repeated reports would
  // otherwise be skipped and miss it.
  lastPoseReport_ = nullptr;
  return id;
}

void BroadPhase::Remove(Id id, bool dying) {
  Entry& e = entries_[id];
  if (e.leaf != AabbTree::kNone) trees_[e.tree].Remove(e.leaf);
  // A fresh entry was never in the step's view, so its box is not reported as removed.
  if (e.finite && !e.fresh) removedBoxes_.push_back(e.shape.bounds);
  Unlink(id);
  // A dying collider's object may be half gone; its watches go with the whole tree then.
  if (!dying) e.collider->transform().AddWatches(-1);
  // An id left in a pending list would later act on whichever collider gets the slot next. The
  // flags spare the linear search when the id is not listed.
  if (e.dirty) std::erase(dirty_, id);
  if (e.needsLive) std::erase(needLive_, id);
  if (e.settingsChanged) --settingsPending_;
  if (e.changed) std::erase(changed_, id);
  SetBody(id, nullptr);
  LeaveLayer(id);
  e = Entry{};
  freeIds_.push_back(id);
  lastPoseReport_ = nullptr;
}

void BroadPhase::JoinLayer(Id id, int layer) {
  Entry& e = entries_[id];
  e.layer = layer;
  if (e.leaf != AabbTree::kNone) trees_[e.tree].SetLayers(e.leaf, LayerBits(layer));
  if (layer < 0 || layer >= kLayers) {
    ++offLayers_;
    return;
  }
  std::vector<Id>& list = byLayer_[static_cast<std::size_t>(layer)];
  e.layerSlot = static_cast<std::uint32_t>(list.size());
  list.push_back(id);
}

void BroadPhase::LeaveLayer(Id id) {
  Entry& e = entries_[id];
  if (e.layer < 0 || e.layer >= kLayers) {
    --offLayers_;
    return;
  }
  std::vector<Id>& list = byLayer_[static_cast<std::size_t>(e.layer)];
  // Fills the gap with the last id, so leaving takes constant time but does not keep the order:
  // taking 4 out of [4, 9, 7] gives [7, 9], and 7's slot becomes 0.
  const Id last = list.back();
  list[e.layerSlot] = last;
  entries_[last].layerSlot = e.layerSlot;
  list.pop_back();
}

void BroadPhase::Unlink(Id id) {
  auto it = firstOnNode_.find(entries_[id].node);
  if (it == firstOnNode_.end()) return;
  if (it->second == id) {
    it->second = entries_[id].nextOnNode;
    // The transform's last entry is gone: the map node moves to the spares, where Add gives it a
    // new key.
    if (it->second == kNoId) spareNodes_.push_back(firstOnNode_.extract(it));
    return;
  }
  for (Id at = it->second; at != kNoId; at = entries_[at].nextOnNode)
    if (entries_[at].nextOnNode == id) {
      entries_[at].nextOnNode = entries_[id].nextOnNode;
      return;
    }
}

// ---- change reports ----

void BroadPhase::MarkDirty(Id id, bool reclassify, bool settings) {
  Entry& e = entries_[id];
  if (!e.dirty) {
    e.dirty = true;
    dirty_.push_back(id);
  }
  // Tested apart from `dirty`, because PrepareQueries clears `needsLive` while the entry stays
  // dirty; a further move must queue it for queries again.
  if (!e.needsLive) {
    e.needsLive = true;
    needLive_.push_back(id);
  }
  e.liveValid = false;
  // Flags add up until the refit, so a plain pose report after a change of parent does not cancel
  // the search for a new owner.
  e.reclassify |= reclassify;
  if (settings && !e.settingsChanged) {
    e.settingsChanged = true;
    ++settingsPending_;
  }
}

void BroadPhase::MarkSubtree(Transform& top, bool reclassify) {
  walk_.clear();
  walk_.push_back(&top);
  while (!walk_.empty()) {
    Transform* t = walk_.back();
    walk_.pop_back();
    if (auto it = firstOnNode_.find(t); it != firstOnNode_.end())
      for (Id id = it->second; id != kNoId; id = entries_[id].nextOnNode) MarkDirty(id, reclassify, false);
    // Branches without a watched transform are skipped, so the walk costs little in a large
    // hierarchy with few colliders.
    for (const auto& child : t->gameObject().children())
      if (child->transform().watchesBelow() > 0) walk_.push_back(&child->transform());
  }
}

void BroadPhase::MarkTurned(Transform& top) {
  // A spinning coin turns its root every frame; the pick-up sphere at the root's origin stays where
  // it is, and working its shape out again each frame was most of a lying coin's cost.
  turnWalk_.clear();
  // The flag says that the node still sits on the turned origin. A child offset by (0, 1, 0)
  // swings around it, so it and everything watched below it is marked, spheres included.
  turnWalk_.push_back({&top, true});
  while (!turnWalk_.empty()) {
    const auto [t, onAxis] = turnWalk_.back();
    turnWalk_.pop_back();
    if (auto it = firstOnNode_.find(t); it != firstOnNode_.end())
      for (Id id = it->second; id != kNoId; id = entries_[id].nextOnNode)
        if (!onAxis || !entries_[id].collider->UnmovedByTurnsAboutItsOrigin()) MarkDirty(id, false, false);
    for (const auto& child : t->gameObject().children())
      if (Transform& c = child->transform(); c.watchesBelow() > 0)
        turnWalk_.push_back({&c, onAxis && c.localPosition() == Vec3{0.f}});
  }
}

void BroadPhase::ForgetCharacter(const Collider* cc) {
  for (Id id = 0; id < entries_.size(); ++id)
    if (entries_[id].used && entries_[id].character && static_cast<const Collider*>(entries_[id].character) == cc) {
      // Cleared at once so that no entry keeps pointing to the character; the new owner is looked
      // up at the next refit.
      entries_[id].character = nullptr;
      MarkDirty(id, true, false);
    }
}

void BroadPhase::OnTransformChanged(Transform& t, Transform::Change what) {
  switch (what) {
    case Transform::Change::Pose:
      // Entries below the last reported transform are already marked, so a repeat needs no walk.
      // This holds only because whatever computes shapes or alters the set of entries resets
      // `lastPoseReport_`.
      if (muted_ || &t == lastPoseReport_) return;
      MarkSubtree(t, false);
      lastPoseReport_ = &t;
      return;
    case Transform::Change::Turn:
      if (muted_ || &t == lastPoseReport_) return;
      // `lastPoseReport_` is not set here: a turn may leave some colliders unmarked, and a later
      // pose report of the same transform must still reach them.
      MarkTurned(t);
      return;
    case Transform::Change::Parent:
      MarkSubtree(t, true);
      lastPoseReport_ = nullptr;
      return;
    case Transform::Change::Layer:
      // Only entries on this very transform are marked, since a layer belongs to one object and
      // not to its children.
      if (auto it = firstOnNode_.find(&t); it != firstOnNode_.end())
        for (Id id = it->second; id != kNoId; id = entries_[id].nextOnNode) MarkDirty(id, false, true);
      return;
  }
}

// ---- refits ----

void BroadPhase::Classify(Id id) {
  Entry& e = entries_[id];
  const Collider& c = *e.collider;
  Rigidbody* body = c.attachedRigidbody();
  // A body takes precedence, and the character is looked for only without one. With neither, the
  // collider is its own owner and counts as static.
  CharacterController* character = body ? nullptr : AttachedCharacter(c);
  SetBody(id, body);
  e.character = character;
  e.owner = body ? static_cast<const void*>(body) : character ? static_cast<const void*>(character) : &c;
  e.moving = body || character;
}

void BroadPhase::SetBody(Id id, Rigidbody* body) {
  Entry& e = entries_[id];
  if (e.body != body) {
    if (e.body) {
      // Keeps both sides in step: the id leaves the old body's list before it joins the new one,
      // and each list is flagged as changed.
      std::erase(e.body->parts_, id);
      e.body->partsChanged_ = true;
    }
    e.body = body;
  }
  // A body lists its parts only while registered; registering collects them again.
  if (body && body->registered_ && std::find(body->parts_.begin(), body->parts_.end(), id) == body->parts_.end()) {
    body->parts_.push_back(id);
    body->partsChanged_ = true;
  }
}

void BroadPhase::PlaceInTree(Id id, bool finite, const Aabb& bounds) {
  Entry& e = entries_[id];
  // A leaf cannot change trees, so a collider that, say, became a trigger is removed here and
  // inserted anew below. A non-finite one stays out of the trees.
  if (e.leaf != AabbTree::kNone && (!finite || e.tree != TreeFor(e))) {
    trees_[e.tree].Remove(e.leaf);
    e.leaf = AabbTree::kNone;
  }
  if (!finite) return;
  if (e.leaf == AabbTree::kNone) {
    e.tree = TreeFor(e);
    e.leaf = trees_[e.tree].Insert(bounds, id, LayerBits(e.layer));
  } else {
    trees_[e.tree].Move(e.leaf, bounds);
  }
}

void BroadPhase::RefitDirty() {
  for (const Id id : dirty_) {
    Entry& e = entries_[id];
    if (!e.used || !e.dirty) continue;
    e.dirty = false;
    const Rigidbody* oldBody = e.body;
    const void* oldOwner = e.owner;
    const bool wasMoving = e.moving;
    if (e.reclassify) Classify(id);
    e.reclassify = false;
    Collider& c = *e.collider;
    // A query may have computed where it is since it last changed.
    WorldShape s = e.live;
    // `live` is reused only if nothing marked the entry since the query computed it; MarkDirty
    // clears `liveValid`.
    const bool finite = e.liveValid ? e.liveFinite : ShapeOf(c, s);
    e.liveValid = false;
    const bool solid = !c.isTrigger || e.isCharacter;
    const int layer = c.gameObject().layer();
    // Being marked is not enough to be reported: an object moved away and back before the refit
    // compares equal and stays off `changed_`.
    const bool differs = e.fresh || e.settingsChanged || finite != e.finite || (finite && !SameShape(s, e.shape)) ||
                         solid != e.solid || layer != e.layer || oldBody != e.body || oldOwner != e.owner ||
                         wasMoving != e.moving;
    // Only the first change since ClearChanged records the old box. A fresh entry has no earlier
    // one in the step's view, so its new box stands in.
    if (differs && !e.changed) e.before = e.finite && !e.fresh ? e.shape.bounds : s.bounds;
    e.shape = s;
    e.finite = finite;
    e.solid = solid;
    if (layer != e.layer) {
      // LeaveLayer reads the old `e.layer`, so it must run before JoinLayer overwrites it. Both
      // precede PlaceInTree, which may insert a leaf with the new layer's bits.
      LeaveLayer(id);
      JoinLayer(id, layer);
    }
    e.fresh = false;
    e.needsLive = false;
    e.settingsChanged = false;
    PlaceInTree(id, finite, s.bounds);
    if (differs && !e.changed) {
      e.changed = true;
      changed_.push_back(id);
    }
  }
  dirty_.clear();
  settingsPending_ = 0;
  for (const Id id : needLive_) entries_[id].needsLive = false;
  needLive_.clear();
  lastPoseReport_ = nullptr;
}

void BroadPhase::Refit(Id id) {
  Entry& e = entries_[id];
  WorldShape s;
  const bool finite = ShapeOf(*e.collider, s);
  // An unchanged shape, or one that is still non-finite, leaves the tree and `changed_` alone.
  if (finite == e.finite && (!finite || SameShape(s, e.shape))) return;
  if (!e.changed) {
    e.before = e.finite ? e.shape.bounds : s.bounds;
    e.changed = true;
    changed_.push_back(id);
  }
  e.shape = s;
  e.finite = finite;
  PlaceInTree(id, finite, s.bounds);
}

void BroadPhase::Translate(Id id, const Vec3& d) {
  Entry& e = entries_[id];
  if (!e.finite) return;
  if (!e.changed) {
    e.before = e.shape.bounds;
    e.changed = true;
    changed_.push_back(id);
  }
  // Centre, segment ends and box shift together, as a move without a turn leaves axes, extents and
  // radius as they were.
  e.shape.center += d;
  e.shape.a += d;
  e.shape.b += d;
  e.shape.bounds.min += d;
  e.shape.bounds.max += d;
  PlaceInTree(id, true, e.shape.bounds);
}

void BroadPhase::ClearChanged() {
  for (const Id id : changed_) entries_[id].changed = false;
  changed_.clear();
}

void BroadPhase::ChangeAll() {
  for (Id id = 0; id < entries_.size(); ++id) {
    Entry& e = entries_[id];
    // Fresh entries are left out because their first refit reports them anyway.
    if (!e.used || e.fresh || e.changed) continue;
    e.before = e.shape.bounds;
    e.changed = true;
    changed_.push_back(id);
  }
}

// ---- queries ----

void BroadPhase::PrepareQueries() {
  if (needLive_.empty()) return;
  for (const Id id : needLive_) {
    Entry& e = entries_[id];
    // The entry stays dirty: only the query view is brought up to date, and the step's `shape`
    // waits for RefitDirty.
    e.needsLive = false;
    if (!e.used || !e.dirty || e.liveValid) continue;
    e.liveFinite = ShapeOf(*e.collider, e.live);
    e.liveValid = true;
    if (!e.liveFinite) continue;
    if (e.leaf != AabbTree::kNone) {
      // Grows the box instead of moving it, so that searches in the step's view still find the
      // collider at its old place.
      trees_[e.tree].Cover(e.leaf, e.live.bounds);
    } else {
      e.tree = TreeFor(e);
      e.leaf = trees_[e.tree].Insert(e.live.bounds, id, LayerBits(e.layer));
    }
  }
  needLive_.clear();
  // The live shapes are current now, so the next report of the same transform must walk again to
  // invalidate them.
  lastPoseReport_ = nullptr;
}

const std::vector<BroadPhase::Id>& BroadPhase::StaticsNear(Id self, Purpose purpose, const Aabb& box, float slack,
                                                           unsigned trees) {
  Near& n = near_[self * kPurposes + purpose];
  // With a slack of 0.5, a box from 0 to 1 is remembered as -0.5 to 1.5; shifted by 0.3 it spans
  // 0.3 to 1.3, still inside, and the old list serves.
  const bool inside = n.box.min.x <= box.min.x && n.box.min.y <= box.min.y && n.box.min.z <= box.min.z &&
                      n.box.max.x >= box.max.x && n.box.max.y >= box.max.y && n.box.max.z >= box.max.z;
  if (n.valid && n.trees == trees && inside && trees_[0].UnchangedSince(n.versions[0], n.box) &&
      trees_[1].UnchangedSince(n.versions[1], n.box))
    return n.ids;
  n.box = {box.min - Vec3{slack}, box.max + Vec3{slack}};
  n.trees = trees;
  n.versions[0] = trees_[0].version();
  n.versions[1] = trees_[1].version();
  n.valid = true;
  n.ids.clear();
  for (int t = 0; t < 2; ++t)
    if (trees & (1u << t)) trees_[t].Query(n.box, [&](std::uint32_t id) { n.ids.push_back(id); });
  // The reference points into `near_`, which Add may reallocate, so it must not be held across a
  // registration.
  return n.ids;
}

const WorldShape* BroadPhase::ShapeIn(View view, Id id) const {
  const Entry& e = entries_[id];
  if (view == View::Step) return e.fresh || !e.finite ? nullptr : &e.shape;
  // A dirty entry whose live shape was not computed falls through to its last refit shape, hence
  // the need for PrepareQueries before a query.
  if (e.dirty && e.liveValid) return e.liveFinite ? &e.live : nullptr;
  return e.finite ? &e.shape : nullptr;
}

void BroadPhase::SortByOrder(std::vector<Id>& ids) const {
  // Ids are reused and trees yield entries in their own order; `order` is unique and only grows,
  // so sorting by it makes results repeatable.
  std::sort(ids.begin(), ids.end(), [this](Id x, Id y) { return entries_[x].order < entries_[y].order; });
}

Rigidbody* BroadPhase::BodyOf(const Collider& c) const {
  if (c.registered_)
    if (const Entry& e = entries_[c.proxy_]; !e.reclassify) return e.body;
  return c.attachedRigidbody();
}

}  // namespace engine
