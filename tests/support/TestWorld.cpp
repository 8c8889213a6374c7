/*
 * Gives tests a recorder of log messages, hooked in for its own lifetime, and a world with one
 * empty scene that keeps its data in a temporary folder.
 */
#include "support/TestWorld.h"


namespace farmtest {

LogCapture::LogCapture() {
  hook_ = engine::Log::AddHook([this](const std::string& m, const std::string& s, engine::LogType t) {
    lines_.push_back({m, s, t});
  });
}

// The hook captures this, so it must not outlive the object.
LogCapture::~LogCapture() { engine::Log::RemoveHook(hook_); }

bool LogCapture::Contains(const std::string& text) const {
  for (const auto& l : lines_)
    if (l.message.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(engine::LogType type) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.type == type) ++n;
  return n;
}

WorldTest::WorldTest() {
  engine::WorldOptions options;
  options.persistentDataPath = data_.Path();
  world_ = std::make_unique<engine::World>(options);
  world_->scenes().CreateScene("Test");
}

// The world goes first, while its data folder still exists.
WorldTest::~WorldTest() { world_.reset(); }

}  // namespace farmtest
