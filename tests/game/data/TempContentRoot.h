#pragma once
// Points the content root at a fresh folder for one test and puts the old root back afterwards.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/resources/Content.h"
#include "support/TempDir.h"

namespace farmtest {

class TempContentRoot {
 public:
  TempContentRoot() : previous_(engine::Content::Root()) { engine::Content::SetRoot(dir_.Path()); }
  ~TempContentRoot() { engine::Content::SetRoot(previous_); }
  TempContentRoot(const TempContentRoot&) = delete;
  TempContentRoot& operator=(const TempContentRoot&) = delete;

  void Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
    Write(relative, std::string(bytes.begin(), bytes.end()));
  }
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = dir_.Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  std::filesystem::path previous_;
  TempDir dir_;
};

}  // namespace farmtest
