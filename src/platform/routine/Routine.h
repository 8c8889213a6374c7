#pragma once
// Per-frame routines as C++20 coroutines.
//
//   engine::Routine Blink(Light& l) {
//     while (true) { l.Toggle(); co_await engine::WaitForSeconds(0.5f); }
//   }
//   component.StartRoutine(Blink(light));
//
// A routine runs at once up to its first wait; the frame loop resumes it afterwards. Waits:
// NextFrame, WaitForSeconds (game time), WaitForSecondsRealtime, WaitUntil(condition), EndOfFrame,
// and another Routine (resumes when that one finishes).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/loop/BlockPool.h"

namespace engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until };
  Kind kind = Kind::None;
  double until = 0.0;  // for GameTime / RealTime: the clock value to resume at
  std::function<bool()> condition;
  std::int64_t setFrame = 0;  // frame in which the wait began: no routine resumes in that same pass
};

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    // Frames come from the block pool: a running game starts routines all the time.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Free(frame, size); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine from another routine runs it as a child.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// The running state of one started routine: its chain of nested coroutines and its current wait.
struct RoutineState {
  std::vector<Routine::Handle, PooledAllocator<Routine::Handle>> stack;  // innermost last
  RoutineWait wait;
  bool pushedChild = false;
  bool finished = false;
  bool stopRequested = false;
  ~RoutineState();
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const {
    auto s = state_.lock();
    return s && !s->finished;
  }
  std::shared_ptr<RoutineState> lock() const { return state_.lock(); }
  bool operator==(const RoutineHandle& o) const { return state_.lock() == o.state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

namespace detail {
// Records `wait` on the routine owning `h`.
void SetWait(Routine::Handle h, RoutineWait wait);
double GameTimeNow();
double RealTimeNow();
std::int64_t FrameNow();
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, {RoutineWait::Kind::NextFrame, 0.0, {}}); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, {RoutineWait::Kind::EndOfFrame, 0.0, {}}); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {RoutineWait::Kind::GameTime, detail::GameTimeNow() + seconds, {}});
  }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetWait(h, {RoutineWait::Kind::RealTime, detail::RealTimeNow() + seconds, {}});
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, {RoutineWait::Kind::Until, 0.0, condition}); }
  void await_resume() const noexcept {}
};

}  // namespace engine
