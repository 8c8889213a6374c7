#include "app/play/PlaySession.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "app/play/AudioOut.h"
#include "app/play/FrameTimes.h"
#include "app/play/Moments.h"
#include "core/GameBoot.h"
#include "debug/DeveloperControls.h"
#include "platform/camera/Screen.h"
#include "platform/device/Sound.h"
#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "render/DrawHook.h"
#include "render/FrameRenderer.h"
#include "render/Screenshot.h"
#include "render/Window.h"
#include "render/input/SdlPointerFeed.h"
#include "render/input/WindowEvents.h"
#include "sim/FarmView.h"
#include "sim/SimPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

constexpr float kScriptedDelta = 1.f / 60.f;

class Session {
 public:
  Session(const PlayOptions& options, engine::World& world, render::Window& window)
      : options_(options),
        world_(world),
        window_(window),
        renderer_(render::FontFiles::Choose(options.font, options.cjkFont)),
        audio_(engine::Sound::Get()) {}

  int Run() {
    Resize();
    render::DrawHook& hook = world_.GetSystem<render::DrawHook>();
    hook.draw = [this] {
      const auto start = Clock::now();
      renderer_.Draw(window_.DrawableSize());
      drawSeconds_ += Seconds(Clock::now() - start);
      const render::FrameDrawStats& drawn = renderer_.stats();
      times_.AddDrawing(drawn.triangles, drawn.world.shadowTriangles, drawn.drawCalls, drawn.collectSeconds, drawn.objects,
                        drawn.shapes, drawn.shapesWorkedOut);
    };
    GameBootOptions boot;
    // The scene manager has said why on the log; the player gets one line.
    if (!StartGame(world_, boot)) {
      std::cerr << "error: the start scene " << boot.startScene << " cannot be loaded\n";
      return kExitFailure;
    }
    // The headless player's finger plays beside the person's mouse, through the same input.
    if (options_.autoplay) player_ = std::make_unique<sim::SimPlayer>(view_, options_.seed);
    if (!options_.momentsDir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(options_.momentsDir, ec);
      if (!std::filesystem::is_directory(options_.momentsDir)) {
        std::cerr << "error: the folder " << options_.momentsDir << " for the moments cannot be made\n";
        return kExitFailure;
      }
      moments_ = std::make_unique<Moments>(options_.momentsDir, view_);
    }
    const bool scripted = options_.frames > 0;
    auto last = Clock::now();
    for (int frame = 1; !world_.quitRequested(); ++frame) {
      if (!PollEvents()) break;
      if (events_.minimized()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        last = Clock::now();
        continue;
      }
      const auto start = Clock::now();
      const float delta = scripted ? kScriptedDelta : static_cast<float>(Seconds(start - last));
      last = start;
      drawSeconds_ = 0.0;
      if (player_) player_->BeforeFrame(world_.gameTime);
      world_.Step(delta);
      const double logicSeconds = Seconds(Clock::now() - start) - drawSeconds_;
      for (const Screenshot& shot : options_.screenshots)
        if (shot.frame == frame) Capture(shot.file);
      if (moments_) moments_->AfterFrame(world_.gameTime, [this](const std::filesystem::path& file) { Capture(file); });
      // The software renderer does its work when the frame is handed over: the swap is drawing.
      const auto swapStart = Clock::now();
      window_.Swap();
      times_.Add(logicSeconds, drawSeconds_ + Seconds(Clock::now() - swapStart));
      if (scripted && frame >= options_.frames) break;
      if (!scripted) Pace(start);
    }
    // What the farm holds as the player leaves, for the stats line.
    sim::FarmSight sight;
    view_.Look(sight);
    // Closing the window, or the end of a scripted run, is a quit: the game saves.
    if (!world_.quitRequested()) engine::Application::Quit();
    if (options_.stats) PrintStats(sight);
    return failed_ ? kExitFailure : 0;
  }

 private:
  void Resize() {
    const glm::ivec2 drawable = window_.DrawableSize();
    engine::Screen::SetSize(drawable.x, drawable.y);
    feed_.SetSizes(window_.WindowSize(), drawable);
  }

  // False when the window was closed.
  bool PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (events_.Handle(e)) Resize();
    return !world_.quitRequested();
  }

  void Capture(const std::filesystem::path& file) {
    try {
      const glm::ivec2 size = window_.DrawableSize();
      render::WritePng(file, render::ReadFramebuffer(size.x, size.y));
    } catch (const std::exception& e) {
      std::cerr << "error: " << e.what() << "\n";
      failed_ = true;
    }
  }

  void Pace(Clock::time_point frameStart) {
    const int fps = engine::Application::targetFrameRate();
    if (fps <= 0) return;
    const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(next);
  }

  void PrintStats(const sim::FarmSight& farm) const {
    std::printf(
        "frames %zu: median %.2f ms (logic %.2f ms, drawing %.2f ms), 99%% within %.2f ms; coins %d, areas open %d of %d\n",
        times_.count(), times_.MedianTotal() * 1000.0, times_.MedianLogic() * 1000.0, times_.MedianDraw() * 1000.0,
        times_.Percentile99Total() * 1000.0, static_cast<int>(farm.coins), farm.areasOpen, farm.areasTotal);
    std::printf(
        "drawing: median %.0f triangles (%.0f of them in the shadow map) and %.0f draw calls a frame; reading the "
        "scene %.2f ms, %.0f objects, %.0f shapes of which %.0f new or changed\n",
        times_.MedianTriangles(), times_.MedianShadowTriangles(), times_.MedianDrawCalls(),
        times_.MedianCollect() * 1000.0, times_.MedianObjects(), times_.MedianShapes(), times_.MedianShapesWorkedOut());
    std::string sounds;
    for (const auto& [name, count] : engine::Sound::Get().counts())
      sounds += (sounds.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::printf("sounds played: %s\n", sounds.empty() ? "none" : sounds.c_str());
  }

  const PlayOptions& options_;
  engine::World& world_;
  render::Window& window_;
  render::FrameRenderer renderer_;
  play::AudioOut audio_;
  render::SdlPointerFeed feed_;
  render::WindowEvents events_{feed_};
  sim::FarmView view_;
  std::unique_ptr<sim::SimPlayer> player_;
  std::unique_ptr<Moments> moments_;
  FrameTimes times_;
  double drawSeconds_ = 0.0;
  bool failed_ = false;
};

// Without a display the game is played by the headless player: this program again, as `farm sim`,
// on the same data folder and seed, for the same span of game time when frames were asked for.
void PlayHeadless(const PlayOptions& options) {
  std::vector<std::string> args{"farm", "sim", "--seed", std::to_string(options.seed)};
  if (!options.dataDir.empty()) args.insert(args.end(), {"--data-dir", options.dataDir.string()});
  if (options.frames > 0) args.insert(args.end(), {"--minutes", std::to_string(options.frames / 3600.0)});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
  std::cerr << "error: the headless player cannot be started (" << std::strerror(errno) << ")\n";
}

}  // namespace

int RunPlay(const PlayOptions& options) {
  try {
    render::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fitDesktop = !options.sizeGiven;
    render::Window window(windowOptions);
    engine::WorldOptions worldOptions;
    worldOptions.persistentDataPath = options.dataDir;
    worldOptions.seed = options.seed;
    engine::World world(worldOptions);
    const auto start = Clock::now();
    world.SetRealClock([start] { return Seconds(Clock::now() - start); });
    if (options.developer) DeveloperControls::Get().SetOn(true);
    Session session(options, world, window);
    return session.Run();
  } catch (const render::NoDisplayError& e) {
    std::cerr << "farm play: " << e.what() << "; the built-in player plays headless instead (farm sim)\n";
    std::cerr.flush();
    PlayHeadless(options);
    return kExitFailure;  // only when the headless player could not be started
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return kExitFailure;
  }
}
