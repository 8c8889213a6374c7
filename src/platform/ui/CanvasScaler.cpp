/*
 * Turns a canvas's pixel size into a scale factor, either fixed or blended from the width and
 * height ratios to the reference resolution.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vec2 pixelSize) const {
  constexpr float kSmallest = 1e-4f;
  if (m_uiScaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(m_scaleFactor, kSmallest);
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (m_referenceResolution.x <= 0.f || m_referenceResolution.y <= 0.f || pixelSize.x <= 0.f || pixelSize.y <= 0.f)
    return 1.f;
  const float logWidth = std::log2(pixelSize.x / m_referenceResolution.x);
  const float logHeight = std::log2(pixelSize.y / m_referenceResolution.y);
  const float match = std::clamp(m_matchWidthOrHeight, 0.f, 1.f);
  // With twice the reference width, the same height and match 0.5, the logs 1 and 0 blend to 0.5,
  // giving 2^0.5 ≈ 1.41.
  return std::max(std::exp2(logWidth + (logHeight - logWidth) * match), kSmallest);
}

void CanvasScaler::reflect(FieldVisitor& v) {
  Field(v, "m_uiScaleMode", m_uiScaleMode);
  Field(v, "m_scaleFactor", m_scaleFactor);
  Field(v, "m_referenceResolution", m_referenceResolution);
  Field(v, "m_matchWidthOrHeight", m_matchWidthOrHeight);
}

}  // namespace engine
