/*
 * Steps a game world frame by frame until the asked span of game time has passed, with the player
 * acting before each step and the recorder noting the result after it, both through one FarmView.
 * The report is filled in while the world still exists; then the application quits, the world is
 * destroyed, and the coin rows are checked last. An early return carries an error and leaves
 * `played` false.
 */
#include "sim/SimRun.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "debug/DeveloperControls.h"
#include "platform/device/Sound.h"
#include "platform/loop/Application.h"
#include "platform/loop/World.h"
#include "platform/storage/files/NamedOutput.h"
#include "sim/FarmView.h"
#include "sim/ProgressBar.h"
#include "sim/SimBoot.h"
#include "sim/SimPlayer.h"
#include "sim/SimRecorder.h"

namespace sim {

SimResult RunSim(const SimOptions& options, std::ostream& progress, bool showProgress) {
  using Clock = std::chrono::steady_clock;
  SimResult result;
  std::error_code ec;
  // The error code keeps a failure from throwing. Its value is not read: the folder test that
  // follows decides, so a folder that already existed passes too.
  std::filesystem::create_directories(options.dataDir, ec);
  if (!std::filesystem::is_directory(options.dataDir)) {
    result.error = "the data folder \"" + options.dataDir.string() + "\" cannot be made";
    return result;
  }
  const double seconds = options.minutes * 60.0;
  const auto wallStart = Clock::now();

  engine::WorldOptions worldOptions;
  worldOptions.persistentDataPath = options.dataDir;
  worldOptions.seed = options.seed;
  auto world = std::make_unique<engine::World>(worldOptions);
  // Opened as named: a FIFO is written into (refused at once when nobody reads it), not waited on.
  std::unique_ptr<std::ostream> trace;
  if (!options.trace.empty()) {
    try {
      trace = engine::storage::OpenNamedOutput(options.trace);
    } catch (const std::exception& failure) {
      result.error = "the trace \"" + options.trace.string() + "\" could not be written: " + failure.what();
      return result;
    }
  }
  FarmView view;
  SimRecorder recorder(view);
  // The player gets a bare pointer, null when no trace was asked for. `trace` is declared earlier
  // and so outlives the player on every return.
  SimPlayer player(view, options.seed, trace.get());
  ProgressBar bar(progress, showProgress, seconds);

  if (!EnterGame(*world, result.error)) return result;
  // The loading screen takes a few seconds; a game still without a farm after this is stuck.
  constexpr double kFarmDeadline = 60.0;
  // The small tolerance absorbs rounding in the game clock: with 0.2 minutes the goal is 12 s, and
  // a clock at 11.9999999999 ends the loop instead of playing one frame more.
  while (world->gameTime < seconds - 1e-9 && !world->quitRequested()) {
    // A run shorter than the deadline cannot get here: 0.5 minutes without a farm ends the loop at
    // 30 s and is caught by the check after it.
    if (!recorder.farmSeen() && world->gameTime > kFarmDeadline) {
      result.error = "no farm came up within a minute of game time (see Debug.log in " + options.dataDir.string() + ")";
      return result;
    }
    player.BeforeFrame(world->gameTime);
    // Only the step lies between the two clock readings, so the player's and the recorder's own
    // work is not charged to the frame.
    const auto before = Clock::now();
    world->Step();
    const auto after = Clock::now();
    recorder.AfterFrame(world->gameTime, std::chrono::duration_cast<std::chrono::nanoseconds>(after - before).count());
    if (!recorder.boundError().empty()) {
      result.error = recorder.boundError();
      return result;
    }
    bar.Update(world->gameTime, recorder.coins(), recorder.areasUnlocked());
  }
  bar.Finish(world->gameTime, recorder.coins(), recorder.areasUnlocked());
  if (!recorder.farmSeen()) {
    result.error = "no farm came up in the " + std::to_string(static_cast<int>(world->gameTime)) + " s of game time played";
    return result;
  }

  result.report.seed = options.seed;
  result.report.minutes = options.minutes;
  result.report.dataDir = options.dataDir.string();
  recorder.Finish(world->gameTime, world->frameCount, result.report);
  result.report.buttonsPressed = player.buttonsPressed();
  result.report.developerControlsPressed = DeveloperControls::Get().presses();
  for (const auto& [name, count] : engine::Sound::Get().counts()) result.report.sounds[name] = count;
  // The person closes the game: every part saves what it holds.
  engine::Application::Quit();
  world.reset();

  result.report.wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
  // The wall time includes building the world, saving and teardown, so this is the speed of the
  // whole run: 120 game seconds in 4 wall seconds give 30.
  result.report.speed = result.report.wallSeconds > 0 ? result.report.gameSeconds / result.report.wallSeconds : 0.0;
  // Set before the coin check, so that a run whose rows do not add up returns with `ok` false and
  // its report still marked whole.
  result.played = true;
  // Every coin earned or spent went through the purse: a row where they do not add up is a fault.
  const auto unbalanced = CoinsUnbalanced(result.report);
  result.ok = !unbalanced;
  if (unbalanced) result.error = *unbalanced;
  return result;
}

}  // namespace sim
