/*
 * Draws a status line in place: a carriage return takes the cursor back and the whole line is
 * written over the last one. Update skips calls that come within 200 ms of the last drawing, while
 * Finish draws whatever the time and then ends the line. A disabled bar writes nothing.
 */
#include "sim/ProgressBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace sim {

namespace {

constexpr int kBarWidth = 30;
constexpr auto kRedraw = std::chrono::milliseconds(200);

// Whole seconds, rounded down, as minutes and two-digit seconds: 125.9 gives 2:05, and 3600 gives
// 60:00.
std::string Clock(double seconds) {
  const long total = static_cast<long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, bool enabled, double totalSeconds)
    : out_(out), enabled_(enabled), total_(std::max(totalSeconds, 1e-9)), start_(std::chrono::steady_clock::now()) {}

void ProgressBar::Update(double gameSeconds, std::int64_t coins, int areasUnlocked) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (drawn_ && now - lastDraw_ < kRedraw) return;
  lastDraw_ = now;
  Draw(gameSeconds, coins, areasUnlocked);
}

void ProgressBar::Finish(double gameSeconds, std::int64_t coins, int areasUnlocked) {
  if (!enabled_) return;
  Draw(gameSeconds, coins, areasUnlocked);
  out_ << "\n" << std::flush;
}

void ProgressBar::Draw(double gameSeconds, std::int64_t coins, int areasUnlocked) {
  drawn_ = true;
  const double done = std::clamp(gameSeconds / total_, 0.0, 1.0);
  // 450 s of 1200 give 0.375 * 30 = 11.25, so 11 marks and 19 dashes.
  const int filled = static_cast<int>(done * kBarWidth);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  char speed[32];
  std::snprintf(speed, sizeof speed, "%.0fx", wall > 0 ? gameSeconds / wall : 0.0);
  out_ << "\r[" << std::string(static_cast<std::size_t>(filled), '#') << std::string(static_cast<std::size_t>(kBarWidth - filled), '-')
       << "] " << Clock(gameSeconds) << " / " << Clock(total_) << " game  " << speed << "  coins " << coins << "  unlocks "
       << areasUnlocked << "   " << std::flush;
}

}  // namespace sim
