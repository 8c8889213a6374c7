#pragma once
// The running engine: scenes, the frame loop, time, the application state, routines and the
// facilities (physics, tweens, input, ...) that join the frame as Systems.
//
// Exactly one World is current at a time. Tests and the simulator make one, step it with a fixed
// delta, and drop it; a new World starts like a new process (see RegisterWorldReset).
//
// One frame (Step):
//   1 input  2 physics (fixed steps)  3 Start, then Update  4 routines (next frame, time, condition)
//   5 scene loading  6 tweens  7 LateUpdate  8 draw, then end-of-frame routines  9 destroyed objects removed
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/loop/UpdateOrderList.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class SceneManager;

// A facility that takes part in the frame. Systems run in the order they were added.
class System {
 public:
  virtual ~System() = default;
  virtual void OnInput() {}
  virtual void OnFixedStep(float step) {}
  virtual void OnTweens(float deltaTime) {}
  virtual void OnDraw() {}
  // Called before a scene's objects are destroyed on unload.
  virtual void OnSceneUnloading(Scene& scene) {}
};

struct WorldOptions {
  std::filesystem::path persistentDataPath;  // empty: the user's data folder
  std::uint64_t seed = 1;
  float frameDelta = 1.f / 60.f;             // the headless driver's fixed frame time
  float fixedDeltaTime = 1.f / 60.f;         // the physics step
};

// Registers a function that puts process-wide state back to its start; every new World calls them.
void RegisterWorldReset(std::function<void()> reset);

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();

  // Runs one frame with the given (unscaled) delta; the headless default when omitted.
  void Step(float unscaledDelta);
  void Step() { Step(options_.frameDelta); }
  void RunFrames(int count);
  // Runs frames of the default delta until `seconds` of game time have passed.
  void RunFor(double seconds);
  // Lets real time pass without frames (the application in the background).
  void AdvanceRealTime(double seconds);
  // The desktop driver supplies the wall clock here.
  void SetRealClock(std::function<double()> secondsSinceStart);

  bool quitRequested() const { return quitRequested_; }
  const WorldOptions& options() const { return options_; }
  SceneManager& scenes() { return *scenes_; }

  template <class T>
  T& GetSystem() {
    if (T* found = FindSystem<T>()) return *found;
    // The constructor may add the systems it needs first; this one joins after them.
    auto made = std::make_unique<T>();
    T& system = *made;
    systems_.push_back(std::move(made));
    const std::size_t slot = SystemSlot<T>();
    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
    systemBySlot_[slot] = &system;
    return system;
  }
  // Called many times a frame (input, tweens, cameras): an index, not a search.
  template <class T>
  T* FindSystem() {
    const std::size_t slot = SystemSlot<T>();
    return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
  }
  const std::vector<std::unique_ptr<System>>& systems() const { return systems_; }
  // Runs `fn` on every system, also on one added while it runs.
  void ForEachSystem(const std::function<void(System&)>& fn);

  // Creation batches: components added while a batch is open get Awake/OnEnable when the
  // outermost batch closes, after every field and reference of the batch was set (scene loads,
  // template copies).
  void BeginCreationBatch();
  void EndCreationBatch();
  bool inCreationBatch() const { return batchDepth_ > 0; }

  // Routines.
  RoutineHandle StartRoutine(Routine routine, Component* owner);
  void StopRoutine(const RoutineHandle& handle);
  void StopRoutinesOf(const Component* owner);

  // Lifecycle plumbing used by GameObject and Component.
  void RegisterComponent(Component& c);
  void UnregisterComponent(Component& c);
  void OnComponentActivated(Component& c);  // Awake (once) and OnEnable, or queued in a batch
  // Puts the component into (or out of) the per-frame lists for Start, Update and LateUpdate from
  // its state now; called on every change of that state (activation, enabling, start, removal).
  void Reschedule(Component& c);
  // With true, components that asked to leave the frame (SetUpdateEnabled(false)) stay in its
  // lists and are called as before: for checking that leaving changes nothing. For the process;
  // worlds made afterwards too.
  static void KeepIdleComponentsListed(bool keep);
  static bool idleComponentsKeptListed();
  void QueueDestroy(Object* target);
  void DestroyNow(Object* target);
  // Delivers `hook` to every live component whose object is active, in update order.
  void ForEachActiveComponent(const std::function<void(Component&)>& hook);
  // Runs a hook, logging what it throws as an exception; the loop goes on. A template, so a hook
  // costs no wrapper object (the frame calls thousands).
  template <class Fn>
  static void Guarded(const char* what, Fn&& fn) {
    try {
      fn();
    } catch (...) {
      LogFailure(what, std::current_exception());
    }
  }
  static void LogFailure(const char* what, std::exception_ptr failure);

  // Clocks (Time reads these).
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  double gameTime = 0.0;
  double unscaledGameTime = 0.0;
  std::int64_t frameCount = 0;
  float timeScale = 1.f;
  double realTimeNow() const;

  // Application state (Application reads these).
  int targetFrameRate = -1;
  std::filesystem::path persistentDataPath;
  bool focused = true;
  bool paused = false;
  bool quitting = false;
  void RequestQuit() { quitRequested_ = true; }

 private:
  struct RunningRoutine {
    std::shared_ptr<RoutineState> state;
    Ref<Component> owner;
    bool hasOwner = false;
  };
  void ResumeRoutines(bool endOfFrame);
  // Drives the innermost coroutine until it waits or the chain ends; false when it ended.
  static bool Advance(RoutineState& state);
  bool ReadyToResume(const RoutineWait& wait, bool endOfFrame) const;
  void RunStartsAndUpdates();
  void RunLateUpdates();
  void FlushDestroyed();
  void CompactComponents();

  WorldOptions options_;
  World* previous_ = nullptr;
  std::unique_ptr<SceneManager> scenes_;
  // A number per system type, the same in every world of the process.
  static std::size_t NextSystemSlot();
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }

  std::vector<std::unique_ptr<System>> systems_;
  std::vector<System*> systemBySlot_;  // by SystemSlot; nullptr where that type has none here
  std::vector<Component*> components_;  // creation order; nullptr where one was removed
  bool componentsHoleSeen_ = false;
  std::uint64_t nextUpdateOrder_ = 0;
  // Only live components that still need the step: thousands of pooled, inactive ones cost nothing.
  UpdateOrderList starts_;       // awake, active and enabled, not started
  UpdateOrderList updates_;      // started, active and enabled, with an Update
  UpdateOrderList lateUpdates_;  // started, active and enabled, with a LateUpdate
  std::vector<RunningRoutine> routines_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> batchQueue_;
  int batchDepth_ = 0;
  double fixedAccumulator_ = 0.0;
  double simulatedRealTime_ = 0.0;
  std::function<double()> realClock_;
  bool quitRequested_ = false;
};

}  // namespace engine
