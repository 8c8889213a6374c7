#pragma once
// What an object looks like, for a renderer: one primitive shape in the object's local space, its
// size, its offset from the object's origin, and a flat colour. The engine draws nothing itself;
// a renderer draws every active and enabled MeshView with ShapeToWorld() and color(), and needs
// nothing else. An object with several parts (a rack and its house) carries one MeshView per part
// object.
//
// The unit shapes are centred on the origin and fit the box [-0.5, 0.5]^3, so m_size is the
// shape's full extent along each local axis:
//   Box:      a box of m_size.
//   Sphere:   an ellipsoid whose diameters are m_size (a ball when they are equal).
//   Capsule:  upright along local Y, m_size.y tall end to end; x and z are its diameters. The caps
//             are half-spheres of the diameter, so a capsule shorter than it is wide is a ball.
//   Cylinder: upright along local Y, m_size.y tall; x and z are its diameters.
// The colour is RGBA in [0, 1]; an alpha below 1 asks for a see-through shape.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "platform/view/ViewRegistry.h"

namespace engine {

enum class MeshShape { Box, Sphere, Capsule, Cylinder };

template <>
struct EnumNames<MeshShape> {
  static const std::vector<std::string>& Get() {
    static const std::vector<std::string> names{"Box", "Sphere", "Capsule", "Cylinder"};
    return names;
  }
};

class MeshView : public Component {
 public:
  ~MeshView() override;
  std::string TypeName() const override { return "MeshView"; }
  void reflect(FieldVisitor& v) override;
  // Listed in the world's ViewRegistry while active and enabled.
  void OnEnable() override;
  void OnDisable() override;

  MeshShape shape() const { return m_shape; }
  void setShape(MeshShape shape) { m_shape = shape; }
  // Full extents along the local axes; negative values count as zero.
  Vec3 size() const;
  void setSize(const Vec3& size) { m_size = size; }
  // The shape's centre, in the object's local space.
  const Vec3& offset() const { return m_offset; }
  void setOffset(const Vec3& offset) { m_offset = offset; }
  const Vec4& color() const { return m_color; }
  void setColor(const Vec4& rgba) { m_color = rgba; }

  // Maps the unit shape to the world: the object's pose and scale, then the offset, then the size.
  Mat4 ShapeToWorld() const;
  // The world position of the shape's centre.
  Vec3 WorldCenter() const;

 private:
  ViewListing listing_;
  MeshShape m_shape = MeshShape::Box;
  Vec3 m_size{1.f};
  Vec3 m_offset{0.f};
  Vec4 m_color{1.f, 1.f, 1.f, 1.f};
};

}  // namespace engine
