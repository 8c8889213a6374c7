#pragma once
// The moments of a session worth a picture, recognised from what the screen shows, for the
// window's tests and the README: the loading screen with its bar under way, the preparation
// panel, the farm in play with goods on their way, an upgrade panel open, the settings panel, a
// farm just completed (its banner up) and the win panel. Each is written once, as DIR/<moment>.png, the first time it holds for a little
// while (panels have settled), with DIR/<moment>.txt beside it: the widgets (buttons and toggles)
// shown at that moment, one path from its scene's root per line, so a test can read what a player
// sees. The settings panel is opened for its picture once the farm was seen in play, and closed
// again right after. The guide's moments (one per step of the first loop, while its arrow and
// marker show) also list the guide's parts shown, "FirstLoopGuide/Arrow" and "FirstLoopGuide/Marker".
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Ref.h"
#include "sim/FarmView.h"

class FirstLoopGuide;
class UISettings;

class Moments {
 public:
  static constexpr std::array<std::string_view, 13> kNames{
      "loading",   "prepare",  "play",       "upgrade",        "settings",        "complete",        "win",
      // The first-loop guide at each of its steps, in the order they come.
      "guide_feed_machine", "guide_rack_put", "guide_box_zone", "guide_truck", "guide_coins", "guide_plate"};
  static constexpr std::size_t kFirstGuideMoment = 7;

  Moments(std::filesystem::path folder, sim::FarmView& view) : folder_(std::move(folder)), view_(view) {}

  // After a frame is drawn: the moments that frame shows and that were not written yet. Writes
  // their pictures through `write(file)` and the widgets shown beside them.
  template <class Write>
  void AfterFrame(double gameTime, Write&& write) {
    Look(gameTime);
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (due_[i] && !written_[i]) {
        written_[i] = true;
        write(folder_ / (std::string(kNames[i]) + ".png"));
        WriteWidgets(folder_ / (std::string(kNames[i]) + ".txt"), i >= kFirstGuideMoment);
        Written(i);
      }
  }
  bool AllWritten() const;

  // Every button and toggle shown now, by its path from its scene's root.
  static std::vector<std::string> ShownWidgets();

 private:
  void Look(double gameTime);
  // Counts the frames a moment's condition has held; due once it held `frames` frames.
  void Hold(std::size_t moment, bool holds, int frames);
  void Written(std::size_t moment);
  void WriteWidgets(const std::filesystem::path& file, bool guideParts) const;
  UISettings* Settings();
  FirstLoopGuide* Guide();

  std::filesystem::path folder_;
  sim::FarmView& view_;
  sim::FarmSight sight_;
  std::array<int, kNames.size()> held_{};
  std::array<bool, kNames.size()> due_{};
  std::array<bool, kNames.size()> written_{};
  double playSince_ = -1.0;
  engine::Ref<UISettings> settings_;
  engine::Ref<FirstLoopGuide> guide_;
};
