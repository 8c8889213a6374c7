#pragma once
// One self-rewriting line on a terminal while the run goes: how much of the game time is played,
// how fast, and the coins. Redrawn a few times a wall second, not every frame.
#include <chrono>
#include <cstdint>
#include <ostream>

namespace sim {

class ProgressBar {
 public:
  // Draws on `out` only when `enabled` (a terminal, not --quiet).
  ProgressBar(std::ostream& out, bool enabled, double totalSeconds);

  void Update(double gameSeconds, std::int64_t coins, int areasUnlocked);
  // The last state, then the end of the line.
  void Finish(double gameSeconds, std::int64_t coins, int areasUnlocked);

 private:
  void Draw(double gameSeconds, std::int64_t coins, int areasUnlocked);

  std::ostream& out_;
  bool enabled_;
  double total_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDraw_;
  bool drawn_ = false;
};

}  // namespace sim
