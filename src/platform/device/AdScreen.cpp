/*
 * Records each show first, then tells the listeners in the order they subscribed.
 */
#include "platform/device/AdScreen.h"

#include "platform/loop/Time.h"

namespace engine {

AdScreen& AdScreen::Get() { return World::Current().GetSystem<AdScreen>(); }

void AdScreen::ShowPlaceholder(Kind kind, const std::string& placement) {
  shows_.push_back(Show{kind, placement, Time::frameCount(), Time::realtimeSinceStartup()});
  // A copy, because a listener that shows another placeholder grows shows_ and could move its
  // elements.
  const Show show = shows_.back();
  const auto listeners = listeners_;  // a listener may unsubscribe while being told
  for (const auto& entry : listeners) {
    const Listener& listener = entry.second;
    World::Guarded("ad screen listener", [&] { listener(show); });
  }
}

// Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
int AdScreen::Subscribe(Listener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void AdScreen::Unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
