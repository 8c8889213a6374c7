#include "app/play/PlaySession.h"

#include <SDL.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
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
#include "platform/device/BrowserVibration.h"
#include "platform/device/Sound.h"
#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "platform/storage/files/BrowserStorage.h"
#include "render/DrawHook.h"
#include "render/FrameRenderer.h"
#include "render/Screenshot.h"
#include "render/Window.h"
#include "render/input/SdlPointerFeed.h"
#include "render/input/WindowEvents.h"
#include "save/SavePoint.h"
#include "sim/FarmView.h"
#include "sim/SimPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A fixed step makes game time depend on the frame count and not on the machine's speed: 600
// frames stand for 10 seconds.
constexpr float kScriptedDelta = 1.f / 60.f;

class Session {
 public:
  Session(const PlayOptions& options, engine::World& world, render::Window& window)
      : options_(options),
        world_(world),
        window_(window),
        renderer_(render::FontFiles::Choose(options.font, options.cjkFont)),
        audio_(engine::Sound::Get()) {}

  // Starts the game; the exit code when it cannot start, nothing when frames may run.
  std::optional<int> Start() {
    Resize();
    render::DrawHook& hook = world_.GetSystem<render::DrawHook>();
    hook.draw = [this] {
      const auto start = Clock::now();
      renderer_.Draw(window_.DrawableSize());
      drawSeconds_ += Seconds(Clock::now() - start);
      // Every frame's figures are kept for the stats line only: a page plays for hours.
      if (!shown_ || !options_.stats) return;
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
    ShowFirstPicture();
    last_ = Clock::now();
    return std::nullopt;
  }

  // One frame: the window's events, the game's step, its pictures, the swap. False once the run
  // is over (the window closed, the game quit, the scripted frames done). The desktop's loop and
  // the browser's main loop both call it.
  bool Frame() {
    if (!PollEvents()) return false;
    if (events_.minimized()) {
      last_ = Clock::now();
      return true;
    }
    ++frame_;
    const bool scripted = options_.frames > 0;
    const auto start = Clock::now();
    const float delta = scripted ? kScriptedDelta : static_cast<float>(Seconds(start - last_));
    last_ = start;
    frameStart_ = start;
    drawSeconds_ = 0.0;
    if (player_) player_->BeforeFrame(world_.gameTime);
    world_.Step(delta);
    const double logicSeconds = Seconds(Clock::now() - start) - drawSeconds_;
    for (const Screenshot& shot : options_.screenshots)
      if (shot.frame == frame_) Capture(shot.file);
    if (moments_) moments_->AfterFrame(world_.gameTime, [this](const std::filesystem::path& file) { Capture(file); });
    // The software renderer does its work when the frame is handed over: the swap is drawing.
    const auto swapStart = Clock::now();
    window_.Swap();
    if (options_.stats) times_.Add(logicSeconds, drawSeconds_ + Seconds(Clock::now() - swapStart));
    return !(scripted && frame_ >= options_.frames) && !world_.quitRequested();
  }

  // Waits out the rest of the frame at the game's frame rate (the desktop's loop; a page's frames
  // come when the browser shows them). While minimised the game runs no frames.
  void Pace() const {
    if (events_.minimized()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return;
    }
    if (options_.frames > 0) return;  // scripted: as fast as they draw
    const int fps = engine::Application::targetFrameRate();
    if (fps <= 0) return;
    const auto next = frameStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(next);
  }

  // Ends the run as a player leaving: the game saves. The process's exit code.
  int Finish() {
    // What the farm holds as the player leaves, for the stats line.
    sim::FarmSight sight;
    view_.Look(sight);
    // Closing the window, or the end of a scripted run, is a quit: the game saves.
    if (!world_.quitRequested()) engine::Application::Quit();
    if (options_.stats) PrintStats(sight);
    return failed_ ? kExitFailure : 0;
  }

  // The page was hidden (another tab, the phone's home screen): as the window losing its focus.
  void LoseFocus() { events_.LoseFocus(); }
  void GainFocus() { events_.GainFocus(); }

 private:
  // The drawable size in pixels can differ from the window size on high-density displays; the
  // pointer feed gets both, the game's screen only the pixels.
  void Resize() {
    const glm::ivec2 drawable = window_.DrawableSize();
    engine::Screen::SetSize(drawable.x, drawable.y);
    feed_.SetSizes(window_.WindowSize(), drawable);
  }

  // The game's first frames load its loading screen and draw nothing yet: they run before the
  // window shows, so the first frame on screen is the loading screen, not black.
  void ShowFirstPicture() {
    constexpr int kMostFramesBefore = 120;
    for (int i = 0; i < kMostFramesBefore && PollEvents(); ++i) {
      world_.Step(kScriptedDelta);
      if (renderer_.stats().triangles > 0) break;
    }
    window_.Show();
    shown_ = true;
  }

  // False when the window was closed.
  bool PollEvents() {
    SDL_Event e;
    // Empties the whole queue before each frame; an event for which Handle returns true leads to
    // the sizes being read again.
    while (SDL_PollEvent(&e))
      if (events_.Handle(e)) Resize();
    return !world_.quitRequested();
  }

  // A picture that fails does not stop the run; failed_ remembers it and turns the exit code into
  // a failure at the end.
  void Capture(const std::filesystem::path& file) {
    try {
      const glm::ivec2 size = window_.DrawableSize();
      render::WritePng(file, render::ReadFramebuffer(size.x, size.y));
    } catch (const std::exception& e) {
      std::cerr << "error: " << e.what() << "\n";
      failed_ = true;
    }
  }

  void PrintStats(const sim::FarmSight& farm) const {
    std::printf(
        "frames %zu: median %.2f ms (logic %.2f ms, drawing %.2f ms), 99%% within %.2f ms; coins %d, areas open %d of %d\n",
        times_.count(), times_.MedianTotal() * 1000.0, times_.MedianLogic() * 1000.0, times_.MedianDraw() * 1000.0,
        times_.Percentile99Total() * 1000.0, static_cast<int>(farm.coins), farm.areasOpen, farm.areasTotal);
    std::printf(
        "drawing: median %.0f triangles (%.0f of them in the shadow map) and %.0f draw calls a frame; reading the "
        "scene %.2f ms, %.0f views, %.0f shapes of which %.0f new or changed\n",
        times_.MedianTriangles(), times_.MedianShadowTriangles(), times_.MedianDrawCalls(),
        times_.MedianCollect() * 1000.0, times_.MedianObjects(), times_.MedianShapes(), times_.MedianShapesWorkedOut());
    std::string sounds;
    for (const auto& [name, count] : engine::Sound::Get().counts())
      sounds += (sounds.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::printf("sounds played: %s\n", sounds.empty() ? "none" : sounds.c_str());
  }

  // A copy: in a page the frames run after the caller's stack is gone.
  const PlayOptions options_;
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
  Clock::time_point last_;
  Clock::time_point frameStart_;
  int frame_ = 0;  // frames run, counted from 1
  bool shown_ = false;  // the window shows (after the frames before the first picture)
  double drawSeconds_ = 0.0;
  bool failed_ = false;
};

// The window, the world and the game in it, made in this order and gone in the reverse one.
struct Game {
  render::Window window;
  engine::World world;
  Session session;

  explicit Game(const PlayOptions& options)
      : window(WindowOptionsFor(options)), world(WorldOptionsFor(options)), session(options, world, window) {}

  static render::WindowOptions WindowOptionsFor(const PlayOptions& options) {
    render::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fitDesktop = !options.sizeGiven;
    return windowOptions;
  }
  static engine::WorldOptions WorldOptionsFor(const PlayOptions& options) {
    engine::WorldOptions worldOptions;
    worldOptions.persistentDataPath = options.dataDir;
    worldOptions.seed = options.seed;
    return worldOptions;
  }
};

std::unique_ptr<Game> MakeGame(const PlayOptions& options) {
  // The clock starts before the window opens, as the process's time does.
  const auto start = Clock::now();
  auto game = std::make_unique<Game>(options);
  game->world.SetRealClock([start] { return Seconds(Clock::now() - start); });
  if (options.developer) DeveloperControls::Get().SetOn(true);
  return game;
}

// The exit code once the game is gone: its last save's failure is said here.
int ExitCode(int code) {
  if (code != 0) return code;
  if (const auto& problem = SavePoint::FinalProblem()) {
    std::cerr << "error: the game's last save failed: " << *problem << "\n";
    return kExitNotSaved;
  }
  return 0;
}

#ifdef __EMSCRIPTEN__
// In a page the browser runs the frames (its main loop, at the display's rate) and the game lives
// until the page goes.
Game* pageGame = nullptr;

void EndPageGame(int code) {
  emscripten_cancel_main_loop();
  delete pageGame;
  pageGame = nullptr;
  emscripten_force_exit(ExitCode(code));
}

void PageFrame() {
  try {
    const bool more = pageGame->session.Frame();
    // The page's own loading screen covers the canvas until the game has drawn on it.
    static bool drawn = false;
    if (!drawn) {
      drawn = true;
      EM_ASM({ if (Module['farmFirstFrame']) Module['farmFirstFrame'](); });
    }
    if (more) return;
    EndPageGame(pageGame->session.Finish());
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    EndPageGame(kExitFailure);
  }
}
#else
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

#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page was hidden (visibilitychange, pagehide): the window's focus loss, so the game saves now,
// while the page still runs; the page then flushes the save to IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void farm_page_hidden() {
  if (pageGame) pageGame->session.LoseFocus();
}

extern "C" EMSCRIPTEN_KEEPALIVE void farm_page_shown() {
  if (pageGame) pageGame->session.GainFocus();
}

// The page goes to the window at once: a page always has its canvas. This call does not return:
// the browser's main loop takes over, and the page hidden is the window's focus loss.
int RunPlay(const PlayOptions& options) {
  try {
    pageGame = MakeGame(options).release();
    // What the game saves goes on to the browser's storage, and its vibrations to the phone.
    engine::Application::AddNotificationEndHook(engine::FlushSavesToBrowser);
    engine::SendVibrationToBrowser();
    if (const auto code = pageGame->session.Start()) {
      EndPageGame(*code);
      return *code;
    }
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    delete pageGame;
    pageGame = nullptr;
    return kExitFailure;
  }
  emscripten_set_main_loop(PageFrame, 0, 1);
  return 0;
}
#else
int RunPlay(const PlayOptions& options) {
  try {
    int code = 0;
    {
      const std::unique_ptr<Game> game = MakeGame(options);
      code = game->session.Start().value_or(-1);
      if (code < 0) {
        while (game->session.Frame()) game->session.Pace();
        code = game->session.Finish();
      }
    }
    return ExitCode(code);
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
#endif
