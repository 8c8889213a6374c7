/*
 * Draws a frame in layers: it reads the scenes into snapshots, draws the world and its labels
 * through the main camera, then paints the UI and the ad panel through ImGui. The world snapshot
 * comes first because the particles, labels and canvases are taken from it. Vibration and ad
 * callbacks only update state between frames, which Draw turns into a camera offset and a panel.
 * Text met along the way feeds the font atlas, which is rebuilt at the start of a frame.
 */
#include "render/FrameRenderer.h"

#include <imgui.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/device/AdScreen.h"
#include "platform/device/Vibration.h"
#include "platform/loop/Time.h"
#include "platform/loop/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/resources/Content.h"
#include "render/gl/GlApi.h"

namespace render {

FrameRenderer::FrameRenderer(const FontFiles& fonts) : fonts_(fonts), painter_(fonts_, textures_) {
  // Characters are gathered before the rebuild, so the first atlas uploaded already holds them.
  WantContentGlyphs();
  fonts_.RebuildIfChanged();
  imgui_.ReloadFontTexture();
  // Both callbacks capture this, so they must be unsubscribed before the renderer goes. Pulse
  // lengths are passed on in seconds: 250 milliseconds become 0.25.
  vibrationListener_ = engine::Vibration::Get().Subscribe([this](engine::Vibration::Change change, const auto& pulse) {
    if (change == engine::Vibration::Change::Cancel)
      shake_.Cancel();
    else
      shake_.Pulse(pulse.startRealTime, static_cast<double>(pulse.milliseconds) / 1000.0, pulse.amplitude);
  });
  adListener_ = engine::AdScreen::Get().Subscribe([this](const engine::AdScreen::Show& show) {
    fonts_.glyphs().Add(show.placement);
    ad_.Show(show.startRealTime, show.kind == engine::AdScreen::Kind::RewardVideo, show.placement);
  });
}

FrameRenderer::~FrameRenderer() {
  if (!engine::World::HasCurrent()) return;
  engine::Vibration::Get().Unsubscribe(vibrationListener_);
  engine::AdScreen::Get().Unsubscribe(adListener_);
}

void FrameRenderer::WantContentGlyphs() {
  constexpr std::uintmax_t kLargest = 8u << 20;
  std::error_code ec;
  const std::filesystem::path& root = engine::Content::Root();
  // With the error_code forms, a missing or unreadable folder ends the scan instead of throwing.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // A failed file_size returns the largest value of its type, so that file is skipped as too
    // big.
    if (!it->is_regular_file(ec) || it->path().extension() != ".json" || it->file_size(ec) > kLargest) continue;
    std::ifstream in(it->path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fonts_.glyphs().Add(text);
  }
}

void FrameRenderer::Draw(glm::ivec2 drawable) {
  // Characters met last frame join the atlas before this frame paints with it.
  if (fonts_.RebuildIfChanged()) imgui_.ReloadFontTexture();
  const double now = engine::Time::realtimeSinceStartup();
  gl::Viewport(0, 0, drawable.x, drawable.y);
  // Outside the camera's viewport (a letterboxed view) the screen is black.
  gl::Disable(GL_SCISSOR_TEST);
  gl::ClearColor(0.f, 0.f, 0.f, 1.f);
  // A clear obeys the scissor box, so one left on would keep old pixels outside it.
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  using Clock = std::chrono::steady_clock;
  stats_ = {};
  engine::SceneManager& scenes = engine::World::Current().scenes();
  auto collectStart = Clock::now();
  worldSnapshot_.Collect(scenes);
  stats_.collectSeconds += std::chrono::duration<double>(Clock::now() - collectStart).count();
  stats_.shapesWorkedOut = worldSnapshot_.shapesWorkedOut();
  stats_.objects = worldSnapshot_.objectsVisited();
  stats_.shapes = worldSnapshot_.shapesReused() + stats_.shapesWorkedOut;
  particles_.Update(worldSnapshot_.emitters(), engine::Time::deltaTime());
  // The UI is read before the world's labels are drawn: they keep out of its boxes.
  collectStart = Clock::now();
  uiSnapshot_.Collect(std::span<engine::Canvas* const>(worldSnapshot_.canvases()));
  stats_.collectSeconds += std::chrono::duration<double>(Clock::now() - collectStart).count();
  hudMask_.Collect(uiSnapshot_.items(),
                   glm::vec2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())),
                   glm::vec2(drawable));
  // Without a main camera the world and labels are skipped and their counts stay zero; the UI is
  // still drawn.
  if (const engine::Camera* camera = engine::Camera::main()) {
    const WorldView view = WorldView::FromCamera(*camera, shake_.Offset(now));
    worldRenderer_.Draw(worldSnapshot_, particles_.Batches(), view);
    // Read anew each frame, since a font reload can replace the texture.
    const auto fontTexture = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(ImGui::GetIO().Fonts->TexID));
    labels_.Draw(worldSnapshot_.labels(), fonts_, fontTexture, view, hudMask_);
    stats_.world = worldRenderer_.stats();
    stats_.labelsHidden = labels_.hidden();
    stats_.triangles += stats_.world.triangles + labels_.triangles();
    stats_.drawCalls += stats_.world.drawCalls + (labels_.triangles() > 0 ? 1 : 0);
  }
  // Back to the full drawable for the UI, whatever viewport the world was drawn in.
  gl::Viewport(0, 0, drawable.x, drawable.y);

  ImDrawList& list = imgui_.Begin(drawable, engine::Time::unscaledDeltaTime());
  painter_.Paint(uiSnapshot_, list, static_cast<float>(drawable.y));
  // Painted after the canvases into the same list, so it covers them.
  ad_.Paint(list, *fonts_.font(), glm::vec2(drawable), now);
  imgui_.End();
  if (const ImDrawData* ui = ImGui::GetDrawData()) {
    // Three indices make a triangle: 600 indices count as 200.
    stats_.triangles += static_cast<std::size_t>(ui->TotalIdxCount) / 3;
    for (int i = 0; i < ui->CmdListsCount; ++i) stats_.drawCalls += static_cast<std::size_t>(ui->CmdLists[i]->CmdBuffer.Size);
  }
}

}  // namespace render
