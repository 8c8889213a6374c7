#include "render/world/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "render/world/WorldShaders.h"

namespace render {

namespace {

// Nothing receives a shadow below the floor's top (y = 0); a little below, to be sure.
constexpr float kLowestReceiver = -0.5f;

std::string WithInputs(const char* body) { return std::string(shaders::kInstanceInputs) + body; }

// Shapes this large (the floor, long fences) get no outline: their rim is the ground's edge, and
// growing them would only cost fill.
bool Outlined(const ShapeInstance& s) {
  // The model matrix's first three columns have the lengths of the unit shape's sides in the
  // world. A fence scaled to 15 x 1 x 0.2 measures 15 and gets no outline; exactly 12 gets none
  // either.
  const float longest = std::max({glm::length(glm::vec3(s.model[0])), glm::length(glm::vec3(s.model[1])),
                                  glm::length(glm::vec3(s.model[2]))});
  return longest < 12.f;
}

// How far an outline reaches out of a shape, per metre from the eye: about one and a half pixels
// of the view's height at any distance.
float OutlineWidthPerMetre(const WorldView& view) {
  const float pixelsHigh = static_cast<float>(std::max(view.viewport.w, 1));
  return 2.f * std::tan(glm::radians(view.fieldOfView) * 0.5f) * 1.5f / pixelsHigh;
}

}  // namespace

WorldRenderer::WorldRenderer(WorldDrawSettings settings)
    : settings_(settings),
      lit_("lit", WithInputs(shaders::kLitVertex), shaders::kLitFragment),
      shadow_("shadow", WithInputs(shaders::kShadowVertex), shaders::kShadowFragment),
      outline_("outline", WithInputs(shaders::kOutlineVertex), shaders::kOutlineFragment) {
  // Only a name for now; Upload gives the buffer storage once there is something to draw.
  gl::GenBuffers(1, &instanceBuffer_);
}

WorldRenderer::~WorldRenderer() {
  // The cached vertex arrays refer to the instance buffer, so they go before it.
  meshes_.clear();
  gl::DeleteBuffers(1, &instanceBuffer_);
  if (shadowFramebuffer_) gl::DeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowTexture_) gl::DeleteTextures(1, &shadowTexture_);
}

const GpuMesh& WorldRenderer::MeshFor(MeshKey key, Detail detail) {
  // A box has nothing to spare.
  if (key.kind == MeshKey::Kind::Box) detail = Detail::Full;
  const std::tuple<int, int, int> id{static_cast<int>(key.kind), key.capsuleTenths, static_cast<int>(detail)};
  auto it = meshes_.find(id);
  if (it != meshes_.end()) return *it->second;
  // Slices round the axis: a facet's depth is r (1 - cos(pi / slices)), under half a pixel at the
  // sizes each detail is used for.
  const int slices = detail == Detail::Full ? 20 : detail == Detail::Low ? 10 : 6;
  ShapeMesh mesh;
  switch (key.kind) {
    case MeshKey::Kind::Box: mesh = MakeBoxMesh(); break;
    case MeshKey::Kind::Sphere:
      mesh = detail == Detail::Full ? MakeSphereMesh() : MakeSphereMesh(slices, detail == Detail::Low ? 6 : 4);
      break;
    case MeshKey::Kind::Cylinder: mesh = MakeCylinderMesh(slices); break;
    case MeshKey::Kind::Capsule: {
      const float ratio = static_cast<float>(key.capsuleTenths) / 10.f;
      mesh = detail == Detail::Full ? MakeCapsuleMesh(ratio) : MakeCapsuleMesh(ratio, slices, detail == Detail::Low ? 2 : 1);
      break;
    }
  }
  return *meshes_.emplace(id, std::make_unique<GpuMesh>(mesh, instanceBuffer_)).first->second;
}

WorldRenderer::Detail WorldRenderer::DetailFor(float pixelsAcross, float lowBelow, float tinyBelow) {
  if (pixelsAcross < tinyBelow) return Detail::Tiny;
  if (pixelsAcross < lowBelow) return Detail::Low;
  return Detail::Full;
}

WorldBounds WorldRenderer::ShadowReach(const WorldBounds& caster) const {
  const glm::vec3 away = -sun_.towardSun;  // points down
  const float drop = caster.centre.y + caster.half.y - kLowestReceiver;
  if (!(away.y < -1e-3f) || drop <= 0.f) return caster;
  const glm::vec3 landed = caster.centre + away * (drop / -away.y);
  const glm::vec3 lo = glm::min(caster.centre, landed) - caster.half;
  const glm::vec3 hi = glm::max(caster.centre, landed) + caster.half;
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void WorldRenderer::Classify(const ShapeBatch& batch, bool solid, bool casts, bool outlines) {
  const bool round = batch.mesh.kind != MeshKey::Kind::Box;
  // Boxes are what shuts shapes in; see-through shapes are not looked at.
  const bool mayBeShutIn = round && solid && settings_.cull && stacks_.boxesIndexed() > 0;
  seen_.resize(batch.instances.size());
  depth_.resize(batch.instances.size());
  for (std::size_t i = 0; i < batch.instances.size(); ++i) {
    const ShapeInstance& s = batch.instances[i];
    const WorldBounds bounds = WorldBounds::OfUnitShape(s.model);
    depth_[i] = glm::dot(bounds.centre - eye_, forward_);
    const float across = 2.f * std::max({bounds.half.x, bounds.half.y, bounds.half.z});
    std::uint8_t seen = 0;
    if (!settings_.cull || picture_.MayContain(bounds)) {
      if (mayBeShutIn && stacks_.Hidden(s, bounds, pictureSight_)) {
        ++stats_.shutIn;
      } else {
        seen |= kInPicture;
        receiverTop_ = std::max(receiverTop_, bounds.centre.y + bounds.half.y);
        if (outlines && Outlined(s)) seen |= kOutlined;
        const float depth = depth_[i];
        if (round && depth > across)
          seen |= static_cast<std::uint8_t>(static_cast<int>(DetailFor(across * pixelsPerMetreAtOne_ / depth, settings_.lowDetailBelowPixels, settings_.tinyBelowPixels)) << kPictureDetailShift);
      }
    }
    // A caster counts when it is in the sun's square and its shadow, swept down to the ground, can
    // reach what the camera sees: the square reaches well beyond the picture on every side.
    if (casts && (!settings_.cull || (light_.MayContain(bounds) && picture_.MayContain(ShadowReach(bounds))))) {
      if (mayBeShutIn && stacks_.Hidden(s, bounds, sunSight_)) {
        ++stats_.shutIn;
      } else {
        seen |= kInShadow;
        if (round) seen |= static_cast<std::uint8_t>(static_cast<int>(DetailFor(across * texelsPerMetre_, settings_.shadowLowBelowTexels, settings_.shadowTinyBelowTexels)) << kShadowDetailShift);
      }
    }
    seen_[i] = seen;
  }
}

void WorldRenderer::AddRun(const ShapeBatch& batch, std::uint8_t mask, std::uint8_t want, Detail detail,
                           bool outlined, std::vector<Run>& runs, bool nearFirst) {
  const std::size_t first = staging_.size();
  if (!nearFirst) {
    for (std::size_t i = 0; i < batch.instances.size(); ++i)
      if ((seen_[i] & mask) == want) staging_.push_back(batch.instances[i]);
  } else {
    // Near shapes first, roughly (by slices of depth, a counting sort): the hidden fragments of
    // the ones behind then fail the depth test before they are shaded.
    picked_.clear();
    float nearest = std::numeric_limits<float>::infinity(), farthest = -nearest;
    for (std::size_t i = 0; i < batch.instances.size(); ++i)
      if ((seen_[i] & mask) == want) {
        picked_.push_back(static_cast<std::uint32_t>(i));
        nearest = std::min(nearest, depth_[i]);
        farthest = std::max(farthest, depth_[i]);
      }
    constexpr int kSlices = 64;
    const float perSlice = farthest > nearest ? (kSlices - 1) / (farthest - nearest) : 0.f;
    std::array<std::uint32_t, kSlices + 1> start{};
    const auto slice = [&](std::uint32_t i) {
      const float at = (depth_[i] - nearest) * perSlice;
      return at >= 0.f && at < static_cast<float>(kSlices) ? static_cast<int>(at) : 0;  // a NaN goes first
    };
    for (std::uint32_t i : picked_) ++start[static_cast<std::size_t>(slice(i)) + 1];
    for (int k = 0; k < kSlices; ++k) start[static_cast<std::size_t>(k) + 1] += start[static_cast<std::size_t>(k)];
    staging_.resize(first + picked_.size());
    for (std::uint32_t i : picked_) staging_[first + start[static_cast<std::size_t>(slice(i))]++] = batch.instances[i];
  }
  const std::size_t count = staging_.size() - first;
  if (count > 0) {
    const GpuMesh& mesh = MeshFor(batch.mesh, detail);
    runs.push_back({&mesh, first, count, outlined, detail != Detail::Full && batch.mesh.kind != MeshKey::Kind::Box});
  }
}

void WorldRenderer::AddBatches(std::span<const ShapeBatch> batches, bool solid) {
  constexpr Detail kDetails[] = {Detail::Full, Detail::Low, Detail::Tiny};
  const auto picture = [](Detail d) { return static_cast<std::uint8_t>(static_cast<int>(d) << kPictureDetailShift); };
  const auto shadow = [](Detail d) { return static_cast<std::uint8_t>(static_cast<int>(d) << kShadowDetailShift); };
  constexpr std::uint8_t pictureMask = kInPicture | kOutlined | (3 << kPictureDetailShift);
  constexpr std::uint8_t shadowMask = kInShadow | (3 << kShadowDetailShift);
  for (const ShapeBatch& b : batches) {
    if (b.instances.empty()) continue;
    Classify(b, solid, solid && shadowsThisFrame_, solid && settings_.outlines);
    for (Detail d : kDetails) {
      if (solid) {
        // Runs of outlined and plain instances, so the outline pass skips the plain ones.
        AddRun(b, pictureMask, kInPicture | kOutlined | picture(d), d, true, solidRuns_, true);
        AddRun(b, pictureMask, kInPicture | picture(d), d, false, plainRuns_, true);
        AddRun(b, shadowMask, kInShadow | shadow(d), d, false, shadowRuns_);
      } else {
        AddRun(b, pictureMask, kInPicture | picture(d), d, false, clearRuns_);
      }
    }
  }
}

void WorldRenderer::Prepare(const WorldSnapshot& snapshot, std::span<const ShapeBatch> extra, const WorldView& view,
                            const glm::mat4& lightViewProjection) {
  picture_ = Frustum(view.viewProjection());
  light_ = Frustum(lightViewProjection);
  eye_ = view.position;
  forward_ = view.forward;
  pixelsPerMetreAtOne_ = static_cast<float>(std::max(view.viewport.w, 1)) /
                         (2.f * std::tan(glm::radians(std::max(view.fieldOfView, 1e-3f)) * 0.5f));
  // The light's x row is its right axis over the square's half width.
  const float perHalfWidth = glm::length(glm::vec3(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0]));
  texelsPerMetre_ = 0.5f * static_cast<float>(std::max(settings_.shadowMapSize, 1)) * perHalfWidth;

  // Lines of sight of the two passes, for shapes shut in between stacked boxes.
  pictureSight_ = {};
  pictureSight_.eye = eye_;
  pictureSight_.forward = forward_;
  pictureSight_.pixelsPerMetreAtOne = pixelsPerMetreAtOne_;
  pictureSight_.seenBelowPixels = settings_.shutInBelowPixels;
  sunSight_ = {};
  sunSight_.fromPoint = false;
  sunSight_.along = -sun_.towardSun;
  sunSight_.pixelsPerMetre = texelsPerMetre_;
  sunSight_.seenBelowPixels = settings_.shutInBelowPixels;
  stacks_.Index({});
  if (settings_.cull)
    for (const ShapeBatch& b : snapshot.opaque())
      if (b.mesh.kind == MeshKey::Kind::Box) stacks_.Index(b.instances);

  receiverTop_ = -std::numeric_limits<float>::infinity();
  staging_.clear();
  solidRuns_.clear();
  plainRuns_.clear();
  shadowRuns_.clear();
  clearRuns_.clear();
  AddBatches(snapshot.opaque(), true);
  AddBatches(extra, true);
  AddBatches(snapshot.transparent(), false);
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (staging_.size() > instanceCapacity_) {
    instanceCapacity_ = std::max(staging_.size() * 3 / 2, std::size_t(256));
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(ShapeInstance)), nullptr,
                   GL_DYNAMIC_DRAW);
  }
  if (!staging_.empty())
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(staging_.size() * sizeof(ShapeInstance)),
                      staging_.data());
}

std::size_t WorldRenderer::DrawRuns(const std::vector<Run>& runs, bool outlinedOnly) {
  std::size_t drawn = 0;
  for (const Run& r : runs) {
    if (outlinedOnly && !r.outlined) continue;
    r.mesh->BindInstances(r.first);
    r.mesh->Draw(r.count);
    ++stats_.drawCalls;
    drawn += r.count;
    if (r.low) stats_.lowDetail += r.count;
    stats_.triangles += r.count * r.mesh->triangles();
  }
  stats_.instances += drawn;
  return drawn;
}

void WorldRenderer::EnsureShadowMap() {
  if (shadowTexture_ && shadowTextureSize_ == settings_.shadowMapSize) return;
  if (!shadowTexture_) {
    gl::GenTextures(1, &shadowTexture_);
    gl::GenFramebuffers(1, &shadowFramebuffer_);
  }
  shadowTextureSize_ = settings_.shadowMapSize;
  gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowTextureSize_, shadowTextureSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a depth comparison, not the depth: lit where the reference is
  // no farther than the stored value.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // The framebuffer has depth only, so colour drawing and reading are switched off.
  gl::DrawBuffer(GL_NONE);
  gl::ReadBuffer(GL_NONE);
  // A failure here turns shadows off for good; DrawShadowMap and the lit pass both read the flag
  // again afterwards.
  if (gl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) settings_.shadows = false;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

glm::ivec4 WorldRenderer::ShadowTexelsSampled(const WorldView& view, const glm::mat4& lightViewProjection) const {
  // The picture's lit fragments lie inside the camera's frustum, between the floor and the top of
  // the highest shape drawn: the corners of that slab of the frustum (its edges cut by the slab),
  // seen from the sun, bound every texel they look up.
  const float top = std::max(receiverTop_, kLowestReceiver);
  const glm::mat4 clipToWorld = glm::inverse(view.viewProjection());
  glm::vec3 corner[8];
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 p = clipToWorld * glm::vec4(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f, 1.f);
    corner[i] = glm::vec3(p) / p.w;
  }
  glm::vec2 lo(1.f), hi(-1.f);
  const auto add = [&](const glm::vec3& p) {
    const glm::vec2 q(lightViewProjection * glm::vec4(p, 1.f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  };
  for (int a = 0; a < 8; ++a)
    for (int bit : {1, 2, 4}) {
      const int b = a | bit;
      if (b == a) continue;
      // The edge a-b, cut to the slab.
      const glm::vec3 from = corner[a], to = corner[b];
      const float dy = to.y - from.y;
      float t0 = 0.f, t1 = 1.f;
      if (std::abs(dy) < 1e-6f) {
        if (from.y < kLowestReceiver || from.y > top) continue;
      } else {
        float tLow = (kLowestReceiver - from.y) / dy, tHigh = (top - from.y) / dy;
        if (tLow > tHigh) std::swap(tLow, tHigh);
        t0 = std::max(t0, tLow);
        t1 = std::min(t1, tHigh);
        if (t0 > t1) continue;
      }
      add(from + (to - from) * t0);
      add(from + (to - from) * t1);
    }
  const float size = static_cast<float>(shadowTextureSize_);
  if (lo.x > hi.x || lo.y > hi.y) return {0, 0, 0, 0};
  // Two texels more on each side for the lookup's filter.
  const auto texel = [&](float ndc, float margin) {
    return static_cast<int>(std::clamp(std::floor((ndc * 0.5f + 0.5f) * size) + margin, 0.f, size));
  };
  const int x0 = texel(lo.x, -2.f), y0 = texel(lo.y, -2.f), x1 = texel(hi.x, 3.f), y1 = texel(hi.y, 3.f);
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void WorldRenderer::DrawShadowMap(const glm::ivec4& texels, const glm::mat4& lightViewProjection) {
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  gl::Viewport(0, 0, shadowTextureSize_, shadowTextureSize_);
  // Only the texels the picture can look up are cleared and drawn: the square reaches beyond the
  // view on every side, and the software renderer pays for every texel.
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(texels.x, texels.y, texels.z, texels.w);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.5f, 2.f);
  shadow_.Use();
  shadow_.Set("uViewProjection", lightViewProjection);
  const std::size_t before = stats_.triangles;
  stats_.inShadow = DrawRuns(shadowRuns_);
  stats_.shadowTriangles = stats_.triangles - before;
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::Disable(GL_SCISSOR_TEST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WorldRenderer::Draw(const WorldSnapshot& snapshot, std::span<const ShapeBatch> extra, const WorldView& view) {
  stats_ = {};
  const glm::mat4 lightViewProjection = sun_.ShadowViewProjection(view, settings_.shadowMapSize);
  if (settings_.shadows) EnsureShadowMap();
  shadowsThisFrame_ = settings_.shadows;
  Prepare(snapshot, extra, view, lightViewProjection);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LESS);
  gl::DepthMask(GL_TRUE);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CCW);

  if (shadowsThisFrame_) {
    shadowTexels_ = settings_.cull ? ShadowTexelsSampled(view, lightViewProjection)
                                   : glm::ivec4(0, 0, shadowTextureSize_, shadowTextureSize_);
    DrawShadowMap(shadowTexels_, lightViewProjection);
  }

  gl::Viewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  gl::Enable(GL_SCISSOR_TEST);
  gl::Scissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  gl::ClearColor(settings_.sky.r, settings_.sky.g, settings_.sky.b, 1.f);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const glm::mat4 viewProjection = view.viewProjection();
  lit_.Use();
  lit_.Set("uViewProjection", viewProjection);
  // Without shadows every point lands outside the map, which reads as lit.
  glm::mat4 outside(0.f);
  outside[3] = glm::vec4(5.f, 5.f, 5.f, 1.f);
  lit_.Set("uShadowViewProjection", shadowsThisFrame_ ? lightViewProjection : outside);
  lit_.Set("uShadowTexel", 1.f / static_cast<float>(std::max(settings_.shadowMapSize, 1)));
  lit_.Set("uTowardSun", sun_.towardSun);
  lit_.Set("uSunColor", sun_.color);
  lit_.Set("uSkyColor", sun_.sky);
  lit_.Set("uGroundColor", sun_.ground);
  lit_.Set("uShadowMap", 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, shadowTexture_);
  // The outlined shapes first, then the plain ones (the floor and other large flat shapes, or
  // everything without outlines): the floor's fragments under the farm's things then fail the
  // depth test before they are shaded, and a software renderer pays for every shaded fragment.
  stats_.inPicture = DrawRuns(solidRuns_);
  stats_.inPicture += DrawRuns(plainRuns_);

  if (settings_.outlines) {
    outline_.Use();
    outline_.Set("uViewProjection", viewProjection);
    outline_.Set("uEye", view.position);
    outline_.Set("uWidthPerMetre", OutlineWidthPerMetre(view));
    gl::CullFace(GL_FRONT);
    DrawRuns(solidRuns_, true);
    gl::CullFace(GL_BACK);
  }

  if (!clearRuns_.empty()) {
    lit_.Use();
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    stats_.inPicture += DrawRuns(clearRuns_);
    gl::DepthMask(GL_TRUE);
  }
  gl::BindVertexArray(0);
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_SCISSOR_TEST);
  gl::Enable(GL_BLEND);
}

}  // namespace render
