#pragma once
// Where an ad appears on the device. No ad network is built in: the publisher's stand-in provider
// answers every request at once and puts a placeholder here instead of an ad. Headless the shows
// are only recorded (tests read them); a front end subscribes, or polls unseenCount(), to draw the
// placeholder for a moment.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/loop/World.h"

namespace engine {

class AdScreen final : public System {
 public:
  enum class Kind { RewardVideo, Interstitial };
  struct Show {
    Kind kind = Kind::RewardVideo;
    std::string placement;
    std::int64_t frame = 0;
    double startRealTime = 0.0;  // seconds since start-up
  };
  using Listener = std::function<void(const Show& show)>;

  static AdScreen& Get();

  void ShowPlaceholder(Kind kind, const std::string& placement);

  const std::vector<Show>& shows() const { return shows_; }
  // Shows not yet marked seen by whoever draws them.
  int unseenCount() const { return static_cast<int>(shows_.size()) - seen_; }
  void MarkSeen() { seen_ = static_cast<int>(shows_.size()); }

  int Subscribe(Listener listener);
  void Unsubscribe(int id);

 private:
  std::vector<Show> shows_;
  int seen_ = 0;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
