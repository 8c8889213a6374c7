#pragma once
// Keeps the books of a run as a person watching the screen would: the coins counter as it goes up
// and down, each area that opens and each upgrade level that rises, the feed landing at the
// machines, the chickens laying, the boxes going into the trucks, each farm's times; and the cost of
// every frame of the game (wall clock), per hour and per minute too, with the speed, the goods alive
// and the memory held.
//
// The coin changes are heard where the money display hears them (the item events); feed landings
// where the workers hear them. Listening changes nothing in the game.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/events/IEvent.h"
#include "sim/FarmView.h"
#include "sim/FrameCosts.h"
#include "sim/SimReport.h"

namespace sim {

class SimRecorder {
 public:
  explicit SimRecorder(FarmView& view);
  ~SimRecorder();
  SimRecorder(const SimRecorder&) = delete;
  SimRecorder& operator=(const SimRecorder&) = delete;

  // After each frame, with what it cost the game (wall clock, nanoseconds).
  void AfterFrame(double gameTime, std::int64_t frameNanos);
  // Fills the report's game figures (the wall clock and speed are the run's to fill). Stops
  // listening: call it before the application quits.
  void Finish(double gameTime, std::int64_t frames, SimReport& report);

  std::int64_t coins() const { return coinsNow_; }
  // A farm came up since the run began.
  bool farmSeen() const { return started_; }
  int areasUnlocked() const { return static_cast<int>(report_.areasUnlocked.size()); }
  // Empty until a timeline row finds more goods alive than the farm's content allows.
  const std::string& boundError() const { return boundError_; }

 private:
  bool OnCoinsAdded(IEvent& evt);
  bool OnCoinsTaken(IEvent& evt);
  void OnFeedLanded();
  void Listen();
  void StopListening();
  void Watch(double now);
  void EnterFarm(double now);
  void Purchased(double now);
  void Row(int second);
  struct Span;
  void CloseSpan(Span& span, std::vector<SpanRecord>& into, int second, bool withMemory);
  int LevelSum() const;
  int PassedLevels() const;

  // Frames between two looks at the farm's state: short enough to see every laying and hand-over.
  static constexpr int kWatchFrames = 6;

  FarmView& view_;
  SimReport report_;
  bool started_ = false;  // a farm was seen
  bool listening_ = false;
  int farmSeen_ = 0;  // FarmView::farmNumber of the farm the books are kept for
  FarmRecord* farm_ = nullptr;
  std::int64_t coinsNow_ = 0;
  int passedAtStart_ = 0;
  std::vector<std::int32_t> open_;
  std::vector<std::int32_t> scratch_;
  std::array<int, kLevelTypeCount> levels_{};
  std::vector<int> laying_;
  std::vector<int> layingNow_;
  int boxesCarried_ = 0;
  std::optional<double> lastPurchase_;
  std::int64_t frameInWatch_ = 0;
  FrameCosts frameCosts_;  // of the frames played on a farm
  int nextRow_ = 1;
  // The span of game time being played, an hour and a minute at once.
  struct Span {
    FrameCosts frameCosts;
    int goodsMax = 0;
    int goodsEnd = 0;
    int startSecond = 0;
    std::chrono::steady_clock::time_point startWall = std::chrono::steady_clock::now();
  };
  Span hour_;
  Span minute_;
  std::int64_t rowNanos_ = 0;
  int rowFrames_ = 0;
  std::string boundError_;
};

}  // namespace sim
