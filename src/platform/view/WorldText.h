#pragma once
// A line of text floating in the scene (a price on an unlock plate), for a renderer to draw in
// world space. The engine draws nothing itself; a renderer draws every active and enabled
// WorldText and needs nothing else.
//
// Why not a ui/ Text: a Text is laid out by a UIRect under a Canvas. A world-space Canvas exists,
// but each plate would then carry a canvas, a rectangle and a text kept in step; one component that
// says what to write, how big and where is all a label in the world needs.
//
// Layout: the text is centred on its anchor, the object's local point m_offset. m_size is the height
// of a line in world units (the object's scale does not change it). With m_faceCamera the text turns
// to the camera that draws it (drawn with that camera's rotation, a billboard); without, it lies in the
// object's local XY plane and reads correctly when looked at along the object's forward (+Z): its
// right is the object's right, its up the object's up.
#include <string>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/view/ViewRegistry.h"

namespace engine {

class WorldText : public Component {
 public:
  ~WorldText() override;
  std::string TypeName() const override { return "WorldText"; }
  void reflect(FieldVisitor& v) override;
  // Listed in the world's ViewRegistry while active and enabled.
  void OnEnable() override;
  void OnDisable() override;

  const std::string& text() const { return m_text; }
  void setText(std::string value) { m_text = std::move(value); }
  // Line height in world units; negative values count as zero.
  float size() const { return m_size < 0.f ? 0.f : m_size; }
  void setSize(float worldUnits) { m_size = worldUnits; }
  const Vec4& color() const { return m_color; }
  void setColor(const Vec4& rgba) { m_color = rgba; }
  const Vec3& offset() const { return m_offset; }
  void setOffset(const Vec3& local) { m_offset = local; }
  bool faceCamera() const { return m_faceCamera; }
  void setFaceCamera(bool value) { m_faceCamera = value; }

  // The world point the text is centred on.
  Vec3 AnchorWorld() const;
  // The rotation the text is drawn with when it does not face the camera.
  Quat WorldRotation() const;

 private:
  ViewListing listing_;
  std::string m_text;
  float m_size = 1.f;
  Vec4 m_color{1.f, 1.f, 1.f, 1.f};
  Vec3 m_offset{0.f};
  bool m_faceCamera = true;
};

}  // namespace engine
