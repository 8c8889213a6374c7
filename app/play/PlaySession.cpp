#include "app/play/PlaySession.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/Commands.h"
#include "app/play/FrameTimes.h"
#include "core/GameBoot.h"
#include "platform/camera/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "render/DrawHook.h"
#include "render/FrameRenderer.h"
#include "render/Screenshot.h"
#include "render/Window.h"
#include "render/gl/GlProgram.h"
#include "render/input/SdlPointerFeed.h"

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
        renderer_(render::FontFiles::Choose(options.font, options.cjkFont)) {}

  int Run() {
    Resize();
    render::DrawHook& hook = world_.GetSystem<render::DrawHook>();
    hook.draw = [this] {
      const auto start = Clock::now();
      renderer_.Draw(window_.DrawableSize());
      drawSeconds_ += Seconds(Clock::now() - start);
    };
    GameBootOptions boot;
    // The scene manager has said why on the log; the player gets one line.
    if (!StartGame(world_, boot)) {
      std::cerr << "error: the start scene " << boot.startScene << " cannot be loaded\n";
      return kExitFailure;
    }
    const bool scripted = options_.frames > 0;
    auto last = Clock::now();
    for (int frame = 1; !world_.quitRequested(); ++frame) {
      if (!PollEvents()) break;
      if (minimized_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        last = Clock::now();
        continue;
      }
      const auto start = Clock::now();
      const float delta = scripted ? kScriptedDelta : static_cast<float>(Seconds(start - last));
      last = start;
      drawSeconds_ = 0.0;
      world_.Step(delta);
      const double logicSeconds = Seconds(Clock::now() - start) - drawSeconds_;
      for (const Screenshot& shot : options_.screenshots)
        if (shot.frame == frame) Capture(shot);
      // The software renderer does its work when the frame is handed over: the swap is drawing.
      const auto swapStart = Clock::now();
      window_.Swap();
      times_.Add(logicSeconds, drawSeconds_ + Seconds(Clock::now() - swapStart));
      if (scripted && frame >= options_.frames) break;
      if (!scripted) Pace(start);
    }
    // Closing the window, or the end of a scripted run, is a quit: the game saves.
    if (!world_.quitRequested()) engine::Application::Quit();
    if (options_.stats) PrintStats();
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
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return false;
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: Resize(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            feed_.ReleaseAll(engine::InputSystem::Get());
            engine::Application::SendFocus(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::SendFocus(true); break;
          case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            engine::Application::SendPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (minimized_) {
              minimized_ = false;
              engine::Application::SendPause(false);
            }
            break;
          default: break;
        }
        continue;
      }
      feed_.Handle(e, engine::InputSystem::Get());
    }
    return true;
  }

  void Capture(const Screenshot& shot) {
    try {
      const glm::ivec2 size = window_.DrawableSize();
      render::WritePng(shot.file, render::ReadFramebuffer(size.x, size.y));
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

  void PrintStats() const {
    std::printf("frames %zu: median %.2f ms (logic %.2f ms, drawing %.2f ms)\n", times_.count(),
                times_.MedianTotal() * 1000.0, times_.MedianLogic() * 1000.0, times_.MedianDraw() * 1000.0);
  }

  const PlayOptions& options_;
  engine::World& world_;
  render::Window& window_;
  render::FrameRenderer renderer_;
  render::SdlPointerFeed feed_;
  FrameTimes times_;
  double drawSeconds_ = 0.0;
  bool minimized_ = false;
  bool failed_ = false;
};

}  // namespace

int RunPlay(const PlayOptions& options) {
  try {
    render::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    render::Window window(windowOptions);
    engine::WorldOptions worldOptions;
    worldOptions.persistentDataPath = options.dataDir;
    worldOptions.seed = options.seed;
    engine::World world(worldOptions);
    const auto start = Clock::now();
    world.SetRealClock([start] { return Seconds(Clock::now() - start); });
    Session session(options, world, window);
    return session.Run();
  } catch (const render::NoDisplayError& e) {
    std::cerr << "farm play: " << e.what() << "\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return kExitFailure;
  }
}
