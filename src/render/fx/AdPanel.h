#pragma once
// The ad provider's placeholder on screen: each show the publisher's stand-in asks for covers the
// screen for a moment with a panel that says what kind of ad would be playing and for which
// placement, with a bar running out.
#include <string>

#include <glm/glm.hpp>

struct ImDrawList;
struct ImFont;

namespace render {

class AdPanel {
 public:
  static constexpr double kShowSeconds = 1.5;

  void Show(double now, bool rewarded, std::string placement);
  bool Visible(double now) const { return now >= start_ && now < start_ + kShowSeconds; }
  void Paint(ImDrawList& list, ImFont& font, glm::vec2 display, double now) const;
  const std::string& placement() const { return placement_; }

 private:
  double start_ = -1e9;
  bool rewarded_ = false;
  std::string placement_;
};

}  // namespace render
