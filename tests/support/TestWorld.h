#pragma once
// A fresh headless world per test, with its own temporary data folder and an empty scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/loop/World.h"
#include "platform/scene/SceneManager.h"
#include "support/TempDir.h"

namespace farmtest {

// Every engine log message while it lives.
class LogCapture {
 public:
  struct Line {
    std::string message;
    std::string stack;
    engine::LogType type;
  };
  LogCapture();
  ~LogCapture();
  const std::vector<Line>& lines() const { return lines_; }
  bool Contains(const std::string& text) const;
  int Count(engine::LogType type) const;
  void Clear() { lines_.clear(); }

 private:
  int hook_;
  std::vector<Line> lines_;
};

class WorldTest : public ::testing::Test {
 protected:
  WorldTest();
  ~WorldTest() override;

  engine::World& world() { return *world_; }
  const std::filesystem::path& dataPath() const { return data_.Path(); }
  void Frames(int n) { world_->RunFrames(n); }

  TempDir data_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace farmtest
