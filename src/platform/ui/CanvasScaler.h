#pragma once
// How big a canvas unit is on screen. With ScaleWithScreenSize the layout is authored for the
// reference resolution and scaled to the screen: by its width (match 0), its height (match 1) or
// a mix in between (a geometric blend, so halving one side and doubling the other cancels out).
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

template <>
struct EnumNames<CanvasScaleMode> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"ConstantPixelSize", "ScaleWithScreenSize"};
    return names;
  }
};

class CanvasScaler : public Component {
 public:
  CanvasScaleMode uiScaleMode() const { return m_uiScaleMode; }
  void setUiScaleMode(CanvasScaleMode mode) { m_uiScaleMode = mode; }
  Vec2 referenceResolution() const { return m_referenceResolution; }
  void setReferenceResolution(Vec2 v) { m_referenceResolution = v; }
  float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
  void setMatchWidthOrHeight(float v) { m_matchWidthOrHeight = v; }
  void setScaleFactor(float v) { m_scaleFactor = v; }

  // Screen pixels per canvas unit for a canvas covering `pixelSize`; never zero or negative.
  float ScaleFor(Vec2 pixelSize) const;

  void reflect(FieldVisitor& v) override;

 private:
  CanvasScaleMode m_uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  float m_scaleFactor = 1.f;
  Vec2 m_referenceResolution{1080.f, 1920.f};
  float m_matchWidthOrHeight = 0.f;
};

}  // namespace engine
