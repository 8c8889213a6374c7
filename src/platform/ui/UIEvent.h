#pragma once
// A list of handlers for one widget event (a click, a value change). Handlers run in the order
// they were added; one that throws is logged and the others still run. Adding or removing
// handlers from inside a handler takes effect from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

#include "platform/loop/World.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Handler handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }

  void Invoke(Args... args) const {
    const auto handlers = handlers_;
    for (const auto& entry : handlers) World::Guarded("UI event handler", [&] { entry.second(args...); });
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int nextId_ = 1;
};

}  // namespace engine
