#pragma once
// The largest viewport of a given width : height shape that fits the screen, centred: bars above
// and below on a screen taller than the shape (a letterbox), bars left and right on a wider one
// (a pillarbox). Normalized like camera viewports (0..1 of the screen, origin bottom-left).
#include "platform/camera/Rect.h"

class LetterboxViewport {
 public:
  static engine::Rect Fit(float shapeWidth, float shapeHeight, float screenWidth, float screenHeight);
  static bool IsFullScreen(const engine::Rect& viewport);
  static constexpr engine::Rect kFullScreen{0.f, 0.f, 1.f, 1.f};
};
