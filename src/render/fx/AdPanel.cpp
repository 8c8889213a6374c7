/*
 * Remembers the start time, kind and placement of the latest show and paints them over the whole
 * display until its time is up. A new show replaces a running one and refills the bar. Painting
 * changes no state, so both calls must take their times from the same clock.
 */
#include "render/fx/AdPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

namespace render {

void AdPanel::Show(double now, bool rewarded, std::string placement) {
  start_ = now;
  rewarded_ = rewarded;
  placement_ = std::move(placement);
}

void AdPanel::Paint(ImDrawList& list, ImFont& font, glm::vec2 display, double now) const {
  if (!Visible(now)) return;
  // Share of the show still to run: 0.375 s in, it is 0.75 and the bar is 240 of its 320 units
  // wide.
  const float left = 1.f - static_cast<float>((now - start_) / kShowSeconds);
  list.AddRectFilled(ImVec2(0.f, 0.f), ImVec2(display.x, display.y), IM_COL32(12, 14, 20, 235));
  // Scales a 540 by 960 layout to fit the display: 1080 by 1920 gives 2, while 1920 by 1080 is
  // limited by height and gives 1.125.
  const float unit = std::min(display.x, display.y * 0.5625f) / 540.f;
  const ImVec2 centre(display.x * 0.5f, display.y * 0.5f);
  const auto centred = [&](const char* text, float size, float y, ImU32 colour) {
    const ImVec2 extent = font.CalcTextSizeA(size, FLT_MAX, 0.f, text);
    list.AddText(&font, size, ImVec2(centre.x - extent.x * 0.5f, y), colour, text);
  };
  centred("AD", 96.f * unit, centre.y - 150.f * unit, IM_COL32(255, 205, 64, 255));
  centred(rewarded_ ? "Reward video" : "Interstitial", 40.f * unit, centre.y - 20.f * unit, IM_COL32(255, 255, 255, 255));
  centred(placement_.c_str(), 28.f * unit, centre.y + 36.f * unit, IM_COL32(180, 190, 205, 255));
  const ImVec2 barMin(centre.x - 160.f * unit, centre.y + 110.f * unit);
  const ImVec2 barMax(centre.x + 160.f * unit, centre.y + 126.f * unit);
  list.AddRectFilled(barMin, barMax, IM_COL32(60, 66, 80, 255), 8.f * unit);
  list.AddRectFilled(barMin, ImVec2(barMin.x + (barMax.x - barMin.x) * left, barMax.y), IM_COL32(255, 205, 64, 255), 8.f * unit);
}

}  // namespace render
