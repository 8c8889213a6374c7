/*
 * Drives a running game frame by frame and runs the lifecycle hooks of its components. Step
 * advances the clocks, then passes control through the systems, the Start and Update hooks,
 * routines, scenes and late hooks, and ends by removing what was queued for destruction.
 * Reschedule derives from a component's flags which frame lists it belongs to, so a change to
 * those flags has to be followed by a call to it. Hooks may create, stop or destroy things in the
 * middle of a walk: removals therefore leave holes, stops only set a flag, and Ref handles are
 * checked again after hooks.
 */
#include "platform/loop/World.h"

#include <algorithm>
#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"

namespace engine {

namespace {
World* g_current = nullptr;
bool g_keepIdleListed = false;

// A function-local static is built on first use, so static initializers elsewhere can register
// resets whatever order they run in.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

// A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the result is
// /data/farm.
std::filesystem::path DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "farm";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "farm";
  return std::filesystem::current_path() / "farm-data";
}
}  // namespace

void RegisterWorldReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

std::size_t World::NextSystemSlot() {
  static std::size_t next = 0;
  return next++;
}

namespace detail {
double GameTimeNow() { return g_current ? g_current->gameTime : 0.0; }
double RealTimeNow() { return g_current ? g_current->realTimeNow() : 0.0; }
std::int64_t FrameNow() { return g_current ? g_current->frameCount : 0; }
}  // namespace detail

// The world becomes current before the resets run and the scene manager is made, so both already
// find it. Worlds may nest, but must be destroyed in reverse order, because the destructor puts
// back the one remembered here.
World::World(WorldOptions options) : options_(std::move(options)) {
  previous_ = g_current;
  g_current = this;
  for (auto& reset : Resets()) reset();
  persistentDataPath = options_.persistentDataPath.empty() ? DefaultDataPath() : options_.persistentDataPath;
  Random::Seed(options_.seed);
  scenes_ = std::make_unique<SceneManager>();
}

World::~World() {
  // Closing the world destroys every object with its OnDestroy, like the end of a run.
  scenes_->UnloadAll();
  routines_.clear();
  systemBySlot_.clear();  // a system going away finds no other through a stale index
  systems_.clear();
  scenes_.reset();
  g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    Log::Error("No world is running.");
    std::abort();
  }
  return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

double World::realTimeNow() const { return realClock_ ? realClock_() : simulatedRealTime_; }

void World::SetRealClock(std::function<double()> clock) { realClock_ = std::move(clock); }

void World::AdvanceRealTime(double seconds) { simulatedRealTime_ += seconds; }

void World::LogFailure(const char* what, std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Exception(std::string("Unknown failure in ") + what);
  }
}

void World::Step(float unscaledDelta) {
  // Only game clocks are clamped. Step(1.0) at time scale 1 moves gameTime by 1/3 s but the
  // simulated real time by the full second.
  unscaledDeltaTime = std::min(std::max(unscaledDelta, 0.f), Time::kMaximumDeltaTime);
  deltaTime = unscaledDeltaTime * timeScale;
  ++frameCount;
  gameTime += deltaTime;
  unscaledGameTime += unscaledDeltaTime;
  simulatedRealTime_ += unscaledDelta;

  ForEachSystem([&](System& s) { s.OnInput(); });
  fixedAccumulator_ += deltaTime;
  // What is left over carries into later frames: with a 1/60 s step and time scale 1, a 1/30 s
  // frame runs two steps, and 1/120 s frames run one on every second frame. The small tolerance
  // keeps rounding from delaying a step that is due.
  while (fixedAccumulator_ >= options_.fixedDeltaTime - 1e-9) {
    fixedAccumulator_ -= options_.fixedDeltaTime;
    ForEachSystem([&](System& s) { s.OnFixedStep(options_.fixedDeltaTime); });
  }
  RunStartsAndUpdates();
  ResumeRoutines(false);
  scenes_->Tick();
  ForEachSystem([&](System& s) { s.OnTweens(deltaTime); });
  RunLateUpdates();
  ForEachSystem([&](System& s) { s.OnDraw(); });
  ResumeRoutines(true);
  FlushDestroyed();
  CompactComponents();
}

void World::ForEachSystem(const std::function<void(System&)>& fn) {
  // By index: a system may be added while the others run (the first collider made by a callback).
  for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

void World::RunFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) Step();
}

void World::RunFor(double seconds) {
  // The tolerance stops rounding in the summed time from costing an extra frame. At time scale 0
  // game time stands still, so the end is not reached.
  const double end = gameTime + seconds - 1e-9;
  while (gameTime < end && !quitRequested_) Step();
}

// ---- components ----

void World::RegisterComponent(Component& c) {
  // The slot is an index that compaction may change; the order number is never reused and stays
  // the component's key in the frame lists.
  c.updateSlot_ = components_.size();
  c.updateOrder_ = nextUpdateOrder_++;
  components_.push_back(&c);
}

void World::UnregisterComponent(Component& c) {
  if (c.updateSlot_ < components_.size() && components_[c.updateSlot_] == &c) {
    // A hole instead of an erase keeps the indexes of a running walk and of the other components
    // valid.
    components_[c.updateSlot_] = nullptr;
    componentsHoleSeen_ = true;
  }
  // Clearing the slot must come before Reschedule, which then sees the component as not live and
  // takes it out of all three lists. It also makes a second call harmless.
  c.updateSlot_ = static_cast<std::size_t>(-1);
  Reschedule(c);
}

namespace {
// The flag mirrors membership, so repeated calls never insert a component twice or erase one that
// is not there.
void Place(UpdateOrderList& list, bool& member, bool wanted, Component& c, std::uint64_t order) {
  if (member == wanted) return;
  member = wanted;
  if (wanted)
    list.Insert(c, order);
  else
    list.Erase(order);
}
}  // namespace

// Changes no list by itself; each component follows at its next Reschedule.
void World::KeepIdleComponentsListed(bool keep) { g_keepIdleListed = keep; }
bool World::idleComponentsKeptListed() { return g_keepIdleListed; }

void World::Reschedule(Component& c) {
  const bool live = c.updateSlot_ != static_cast<std::size_t>(-1) && c.isActiveAndEnabled();
  const bool running = live && c.started_ && (c.updateEnabled_ || g_keepIdleListed);
  Place(starts_, c.inStarts_, live && c.awoken_ && !c.started_, c, c.updateOrder_);
  Place(updates_, c.inUpdates_, running && !c.lacksUpdate_, c, c.updateOrder_);
  Place(lateUpdates_, c.inLateUpdates_, running && !c.lacksLateUpdate_, c, c.updateOrder_);
}

void World::CompactComponents() {
  if (!componentsHoleSeen_) return;
  std::erase(components_, nullptr);
  // With [A, null, C], C moves from slot 2 to 1. With a stale slot, UnregisterComponent would not
  // find C and would leave its pointer behind.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->updateSlot_ = i;
  componentsHoleSeen_ = false;
}

void World::OnComponentActivated(Component& c) {
  if (batchDepth_ > 0) {
    batchQueue_.emplace_back(&c);
    Reschedule(c);
    return;
  }
  Ref<Component> self(&c);
  if (!c.awoken_) {
    // Set before the hook, so an activation from inside Awake cannot run Awake again.
    c.awoken_ = true;
    Reschedule(c);
    Guarded("Awake", [&c] { c.Awake(); });
  }
  // Awake may have destroyed or deactivated it.
  if (!self) return;
  Reschedule(c);
  if (!c.owner_->activeInHierarchy()) return;
  if (c.enabled_ && !c.enabledNotified_) {
    c.enabledNotified_ = true;
    Guarded("OnEnable", [&c] { c.OnEnable(); });
  }
}

void World::BeginCreationBatch() { ++batchDepth_; }

void World::EndCreationBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // The depth is already 0 here, so components made by these hooks are activated at once, and a
  // batch opened by a hook fills a fresh queue.
  auto queue = std::move(batchQueue_);
  batchQueue_.clear();
  for (auto& ref : queue)
    if (Component* c = ref.get(); c && c->owner_->activeInHierarchy()) OnComponentActivated(*c);
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& hook) {
  // Components the hook adds land past this count and are not visited.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && c->isActiveAndEnabled()) Guarded("hook", [&] { hook(*c); });
  }
}

void World::RunStartsAndUpdates() {
  // Components registered from here on wait for the next frame, for Start as for Update.
  const std::uint64_t limit = nextUpdateOrder_;
  starts_.ForEachBefore(limit, [this](Component& c) {
    // Marked and rescheduled before the hook: the component moves from starts_ to updates_, so its
    // first Update can follow in this same frame, and a Start that throws is not tried again.
    c.started_ = true;
    Reschedule(c);
    Guarded("Start", [&c] { c.Start(); });
  });
  updates_.ForEachBefore(limit, [](Component& c) { Guarded("Update", [&c] { c.Update(); }); });
}

void World::RunLateUpdates() {
  lateUpdates_.ForEachBefore(nextUpdateOrder_, [](Component& c) { Guarded("LateUpdate", [&c] { c.LateUpdate(); }); });
}

// ---- destruction ----

void World::QueueDestroy(Object* target) { destroyQueue_.emplace_back(target); }

void World::FlushDestroyed() {
  // Destroying may queue more (OnDestroy hooks); drain until quiet.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
      if (Object* o = ref.get()) DestroyNow(o);
  }
}

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (const auto& child : go.children()) CollectSubtree(*child, out);
}
}  // namespace

void World::DestroyNow(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* comp = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(comp)) {
      // A transform cannot go alone; asking for it destroys the whole object.
      DestroyNow(&comp->gameObject());
      return;
    }
    Ref<Component> self(comp);
    StopRoutinesOf(comp);
    if (comp->enabledNotified_) {
      comp->enabledNotified_ = false;
      Guarded("OnDisable", [comp] { comp->OnDisable(); });
    }
    // Each OnDestroy runs once, also when it destroys its component or object at once.
    if (self && !comp->destroying_) {
      comp->destroying_ = true;
      if (comp->awoken_) Guarded("OnDestroy", [comp] { comp->OnDestroy(); });
    }
    if (!self) return;  // a hook destroyed it already
    // The frame lists hold raw pointers, so they must let go before the object's own list releases
    // the component.
    UnregisterComponent(*comp);
    auto& list = comp->gameObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [comp](const auto& p) { return p.get() == comp; });
    if (it != list.end()) list.erase(it);
    return;
  }
  auto* go = dynamic_cast<GameObject*>(target);
  if (!go) return;
  // Asked again from a hook while it or an ancestor is being destroyed: the running call finishes it.
  for (const GameObject* g = go; g; g = g->parent_)
    if (g->destroying_) return;
  go->destroying_ = true;
  Ref<GameObject> self(go);
  std::vector<GameObject*> subtree;
  CollectSubtree(*go, subtree);
  std::vector<Ref<Component>> comps;
  for (GameObject* g : subtree)
    for (const auto& c : g->components_)
      if (c.get() != g->transform_) comps.emplace_back(c.get());
  // Hooks run in passes over the whole subtree, parents first: every OnDisable comes before the
  // first OnDestroy of this call, and components are released only after both.
  for (auto& ref : comps)
    if (Component* c = ref.get()) {
      StopRoutinesOf(c);
      if (c->enabledNotified_) {
        c->enabledNotified_ = false;
        Guarded("OnDisable", [c] { c->OnDisable(); });
      }
    }
  for (auto& ref : comps)
    if (Component* c = ref.get(); c && !c->destroying_) {
      c->destroying_ = true;
      if (c->awoken_) Guarded("OnDestroy", [c] { c->OnDestroy(); });
    }
  for (auto& ref : comps)
    if (Component* c = ref.get()) UnregisterComponent(*c);
  if (!self) return;  // a hook destroyed it already (with an ancestor)
  std::unique_ptr<GameObject> owned = go->DetachFromOwner();
  owned.reset();
}

// ---- routines ----

RoutineHandle World::StartRoutine(Routine routine, Component* owner) {
  if (!routine.valid()) return {};
  auto state = std::allocate_shared<RoutineState>(PooledAllocator<RoutineState>());
  Routine::Handle h = routine.Release();
  h.promise().state = state.get();
  state->stack.push_back(h);
  RoutineHandle handle{state};
  if (owner && !owner->gameObject().activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + owner->gameObject().name() +
               "' is inactive!");
    return {};
  }
  // Runs at once up to the first wait, so a routine that never waits is not listed at all.
  // Routines it starts meanwhile are listed ahead of it.
  if (!Advance(*state)) return handle;
  RunningRoutine r;
  r.state = std::move(state);
  r.owner = Ref<Component>(owner);
  // Tells a routine without an owner, which runs on, from one whose owner is gone, which must end.
  r.hasOwner = owner != nullptr;
  routines_.push_back(std::move(r));
  return handle;
}

void World::StopRoutine(const RoutineHandle& handle) {
  if (auto s = handle.lock()) s->stopRequested = true;
}

void World::StopRoutinesOf(const Component* owner) {
  for (auto& r : routines_)
    if (r.hasOwner && r.owner.get() == owner) r.state->stopRequested = true;
}

// The stack holds a chain of coroutines, innermost last. When a parent awaits a child, the loop
// runs the child to its wait; a later call resumes the child, and once it is done, the parent in
// that same call.
bool World::Advance(RoutineState& state) {
  while (!state.stack.empty()) {
    if (state.stopRequested) {
      state.finished = true;
      return false;
    }
    Routine::Handle h = state.stack.back();
    state.wait = {};
    state.pushedChild = false;
    h.resume();
    if (h.done()) {
      // Copied out first, because the promise goes with the frame. A failure ends the whole chain;
      // the parent is not resumed.
      std::exception_ptr error = h.promise().error;
      h.destroy();
      state.stack.pop_back();
      if (error) {
        Log::Exception(Log::Describe(error));
        state.finished = true;
        return false;
      }
      continue;  // the parent resumes at once
    }
    if (state.pushedChild) continue;  // run the child up to its first wait
    if (state.stopRequested) {
      state.finished = true;
      return false;
    }
    return true;
  }
  state.finished = true;
  return false;
}

bool World::ReadyToResume(const RoutineWait& wait, bool endOfFrame) const {
  // A wait with setFrame 10 is first looked at in frame 11, except an end-of-frame wait, which may
  // resume at the end of frame 10 itself.
  if (wait.setFrame >= frameCount && !(endOfFrame && wait.kind == RoutineWait::Kind::EndOfFrame)) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::EndOfFrame: return endOfFrame && wait.setFrame <= frameCount;
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame: return !endOfFrame;
    case RoutineWait::Kind::GameTime: return !endOfFrame && gameTime >= wait.until - 1e-9;
    case RoutineWait::Kind::RealTime: return !endOfFrame && realTimeNow() >= wait.until - 1e-9;
    case RoutineWait::Kind::Until: return !endOfFrame && wait.condition && wait.condition();
  }
  return false;
}

void World::ResumeRoutines(bool endOfFrame) {
  // Routines started during this pass wait for a later one.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RunningRoutine& r = routines_[i];
    RoutineState& s = *r.state;
    if (s.finished) continue;
    if (s.stopRequested || (r.hasOwner && (!r.owner || !r.owner->gameObject().activeInHierarchy()))) {
      s.finished = true;
      continue;
    }
    bool ready = false;
    // A condition that throws is logged and counts as not ready, so it is asked again next frame.
    Guarded("routine wait", [&] { ready = ReadyToResume(s.wait, endOfFrame); });
    if (!ready) continue;
    // A condition or the routine itself may start routines and move the vector: index again.
    auto keep = routines_[i].state;
    Advance(*keep);
  }
  // Erased only after the loop, so the indexes above hold.
  std::erase_if(routines_, [](const RunningRoutine& r) { return r.state->finished; });
}

}  // namespace engine
