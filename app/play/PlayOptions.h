#pragma once
// What `farm play` was asked to do.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Screenshot {
  int frame = 0;  // written right after this frame is drawn (frames count from 1)
  std::filesystem::path file;
};

struct PlayOptions {
  int width = 540;
  int height = 960;
  bool sizeGiven = false;  // --size: the window has exactly that size
  std::filesystem::path dataDir;  // empty: the user's data folder ($XDG_DATA_HOME/farm)
  std::vector<Screenshot> screenshots;
  // With a frame count the run is scripted: that many frames of 1/60 s each, as fast as they
  // draw, then a quit as if the window were closed. Without, it runs until the window closes.
  int frames = 0;
  // Where the pictures of the session's moments go (Moments.h); empty: none.
  std::filesystem::path momentsDir;
  bool autoplay = false;
  // The developer's controls show (they do too when the stored setting "DeveloperMode" is 1).
  bool developer = false;
  bool stats = false;
  std::uint64_t seed = 1;
  std::filesystem::path font;     // empty: DejaVu Sans from fonts-dejavu-core
  std::filesystem::path cjkFont;  // empty: WenQuanYi Micro Hei from fonts-wqy-microhei
};

// "WxH" with two positive whole numbers (at most 16384 each); nothing for anything else.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);
