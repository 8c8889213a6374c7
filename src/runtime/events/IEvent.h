#pragma once
// An event of EventManager: an integer key and two untyped parameters (an empty std::any is
// "nothing").
#include <any>
#include <memory>

class IEvent {
 public:
  virtual ~IEvent() = default;
  virtual int GetKey() const = 0;
  virtual const std::any& GetParam1() const = 0;
  virtual const std::any& GetParam2() const = 0;
};

// Events are shared: the queue and the waiters keep them after the sender is gone.
using IEventPtr = std::shared_ptr<IEvent>;
