#include "debug/LetterboxViewport.h"

engine::Rect LetterboxViewport::Fit(float shapeWidth, float shapeHeight, float screenWidth, float screenHeight) {
  if (shapeWidth <= 0.f || shapeHeight <= 0.f || screenWidth <= 0.f || screenHeight <= 0.f) return kFullScreen;
  // The shape's height as a fraction of the screen's when its width spans the screen.
  const float height = shapeHeight * (screenWidth / screenHeight) / shapeWidth;
  if (height <= 1.f) return {0.f, (1.f - height) * 0.5f, 1.f, height};
  // Taller than the screen: span the height instead and narrow the width.
  const float width = 1.f / height;
  return {(1.f - width) * 0.5f, 0.f, width, 1.f};
}

bool LetterboxViewport::IsFullScreen(const engine::Rect& viewport) { return viewport == kFullScreen; }
