// What the screen of the game in a page shows, for the page's scripts (the browser check reads it):
// farm_status() returns one line of JSON. Read only, through the headless player's view, and only
// when asked: nothing of it runs in a frame.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>

#include "platform/camera/Screen.h"
#include "sim/FarmView.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* farm_status() {
  static sim::FarmView view;
  static sim::FarmSight sight;
  static char text[256];
  view.Look(sight);
  // Screen pixels count up from the bottom; a page's count down from the top.
  const int height = engine::Screen::height();
  char start[48] = "null";
  if (!sight.startButtons.empty()) {
    const engine::Vec2 at = sight.startButtons.front().screen;
    std::snprintf(start, sizeof start, "[%.1f,%.1f]", at.x, height - at.y);
  }
  std::snprintf(text, sizeof text,
                "{\"farmUp\":%s,\"coins\":%d,\"areasOpen\":%d,\"areasTotal\":%d,\"farmer\":[%.3f,%.3f],"
                "\"start\":%s,\"drawable\":[%d,%d]}",
                sight.farmUp ? "true" : "false", static_cast<int>(sight.coins), sight.areasOpen, sight.areasTotal,
                sight.farmer.x, sight.farmer.z, start, engine::Screen::width(), height);
  return text;
}
#endif
