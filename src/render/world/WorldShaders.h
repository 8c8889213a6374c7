#pragma once
// The GLSL of the world passes. Every pass reads the same vertex layout (GpuMesh): the unit
// shape's position and normal, then the instance's model matrix, normal matrix and colour.
#include "render/gl/GlHeader.h"

namespace render::shaders {

inline constexpr const char* kInstanceInputs = FARM_GLSL_PROLOGUE R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
)";

// Lit shapes with the sun's shadow.
inline constexpr const char* kLitVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadowPos;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vColor = iColor;
  vec4 s = uShadowViewProjection * world;
  vShadowPos = s.xyz / s.w * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = FARM_GLSL_PROLOGUE R"(
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec3 uTowardSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadowPos;
out vec4 fragColor;
float Lit(vec3 n) {
  if (any(lessThan(vShadowPos, vec3(0.0))) || any(greaterThan(vShadowPos, vec3(1.0)))) return 1.0;
  // Surfaces turned away from the sun are in their own shade already; a slope-scaled bias keeps
  // the lit ones from shadowing themselves.
  float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - max(dot(n, uTowardSun), 0.0)));
  // One lookup: the linear filter of a depth-compare texture already blends the four nearest
  // texels' tests, soft enough at this map's size, and the software renderer pays per lookup.
  return texture(uShadowMap, vec3(vShadowPos.xy, vShadowPos.z - bias));
}
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float facing = max(dot(n, uTowardSun), 0.0);
  float light = facing > 0.0 ? Lit(n) : 0.0;
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  fragColor = vec4(vColor.rgb * (ambient + uSunColor * facing * light), vColor.a);
}
)";

// Depth from the sun.
inline constexpr const char* kShadowVertex = R"(
uniform mat4 uViewProjection;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = FARM_GLSL_PROLOGUE R"(
void main() {}
)";

// Outlines: the back faces of the shape grown by a width that looks the same on screen at any
// distance; drawn after the shapes, only the rim round each silhouette survives the depth test.
inline constexpr const char* kOutlineVertex = R"(
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform float uWidthPerMetre;
out vec4 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  float width = uWidthPerMetre * distance(uEye, iModel3.xyz);
  vec3 axes = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
  vec3 grown = aPosition * (1.0 + 2.0 * width / max(axes, vec3(1e-4)));
  vColor = vec4(iColor.rgb * 0.3, 1.0);
  gl_Position = uViewProjection * (model * vec4(grown, 1.0));
}
)";

inline constexpr const char* kOutlineFragment = FARM_GLSL_PROLOGUE R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace render::shaders
