#pragma once
// One frame of the game on screen, read from the current engine world: the world through the
// main camera (with the screen shake of the phone's vibration and the particles of the playing
// effects), its labels, then the UI canvases and, over everything, the ad placeholder. Draws into
// the default framebuffer of the current GL context.
//
// Made once the world exists: it listens to the world's vibration and ad screen.
#include <memory>

#include <glm/glm.hpp>

#include "render/ImGuiLayer.h"
#include "render/fx/AdPanel.h"
#include "render/fx/Particles.h"
#include "render/fx/ScreenShake.h"
#include "render/text/FontFiles.h"
#include "render/text/UiFonts.h"
#include "render/text/WorldLabelRenderer.h"
#include "render/ui/SpriteTextures.h"
#include "render/ui/UiPainter.h"
#include "render/ui/UiSnapshot.h"
#include "render/world/WorldRenderer.h"
#include "render/world/WorldSnapshot.h"

namespace render {

// What the last frame cost: the GPU's work over the world, its labels and the UI, and the CPU's
// time reading the scenes.
struct FrameDrawStats {
  std::size_t triangles = 0;
  std::size_t drawCalls = 0;
  WorldDrawStats world;
  double collectSeconds = 0.0;  // reading the world and the UI from the scenes
  std::size_t objects = 0;      // active objects walked
  std::size_t shapes = 0;       // shapes read
  std::size_t shapesWorkedOut = 0;  // of those, new or changed since the frame before
  std::size_t labelsHidden = 0;     // world labels left out because the HUD covers them
};

class FrameRenderer {
 public:
  // FontError when a font cannot be used; GlError when a shader does not build.
  explicit FrameRenderer(const FontFiles& fonts);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws the current world into a framebuffer of `drawable` pixels.
  void Draw(glm::ivec2 drawable);

  const WorldSnapshot& world() const { return worldSnapshot_; }
  const UiSnapshot& ui() const { return uiSnapshot_; }
  WorldRenderer& worldRenderer() { return worldRenderer_; }
  const FrameDrawStats& stats() const { return stats_; }

 private:
  // Every character the content may show, so the first frames need no rebuild.
  void WantContentGlyphs();

  ImGuiLayer imgui_;
  UiFonts fonts_;
  SpriteTextures textures_;
  WorldSnapshot worldSnapshot_;
  WorldRenderer worldRenderer_;
  WorldLabelRenderer labels_;
  UiSnapshot uiSnapshot_;
  LabelMask hudMask_;
  UiPainter painter_;
  Particles particles_;
  ScreenShake shake_;
  AdPanel ad_;
  int vibrationListener_ = 0;
  int adListener_ = 0;
  FrameDrawStats stats_;
};

}  // namespace render
