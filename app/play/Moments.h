#pragma once
// The moments of a session worth a picture, recognised from what the screen shows, for the
// window's tests and the README: the loading screen with its bar under way, the preparation
// panel, the farm in play with goods on their way, an upgrade panel open. Each is written once,
// as DIR/<moment>.png, the first time it holds for a little while (panels have settled).
#include <array>
#include <filesystem>
#include <string_view>

#include "sim/FarmView.h"

class Moments {
 public:
  static constexpr std::array<std::string_view, 4> kNames{"loading", "prepare", "play", "upgrade"};

  Moments(std::filesystem::path folder, sim::FarmView& view) : folder_(std::move(folder)), view_(view) {}

  // After a frame is drawn: the moments that frame shows and that were not written yet. Writes
  // them through `write(file)`.
  template <class Write>
  void AfterFrame(double gameTime, Write&& write) {
    Look(gameTime);
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (due_[i] && !written_[i]) {
        written_[i] = true;
        write(folder_ / (std::string(kNames[i]) + ".png"));
      }
  }
  bool AllWritten() const;

 private:
  void Look(double gameTime);
  // Counts the frames a moment's condition has held; due once it held `frames` frames.
  void Hold(std::size_t moment, bool holds, int frames);

  std::filesystem::path folder_;
  sim::FarmView& view_;
  sim::FarmSight sight_;
  std::array<int, 4> held_{};
  std::array<bool, 4> due_{};
  std::array<bool, 4> written_{};
  double playSince_ = -1.0;
};
