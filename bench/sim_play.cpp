// farm sim's pace: the headless player at the controls of the whole game (start scene, the farms,
// the UI), seed 1. One game serves every case: it is played on, untimed, to the point the case
// asks for, so the farm is as it is at that point of a run; then each timed iteration is one
// frame: the player's look and finger, then the world's step. The target is 1,000 times real
// time, a frame in 16.7 us: the game's logic within 12 us and the player's within 3 us.
//
// Cases: a game minute of frames after 2, 20, 60 and 120 minutes of play; and Farm_03 fully open
// with its goods at their fullest: the game is played on to Farm_03, the farmer is given coins
// enough to open every area, and once all are open it plays ten more minutes, so that the racks'
// box piles fill up while the farmer cannot keep up with all of them; then the same farm once the
// farmer has been left idle until every open rack's pile is at its maximum (`piles_full` of `racks`).
//
// Counters:
//   speed            game seconds per wall second over the timed frames (what `farm sim` reports)
//   frame_median_us  the median timed frame, player and game together
//   game_us          of the mean frame, the part the world's step took (the game's logic)
//   player_us        of the mean frame, the part the player took
//   goods            goods alive when the timing began
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchWorld.h"
#include "data/loader/GameConsts.h"
#include "farm/rack/AreaRack.h"
#include "platform/loop/World.h"
#include "save/GameSaver.h"
#include "save/records/ObjItem.h"
#include "sim/FarmView.h"
#include "sim/SimBoot.h"
#include "sim/SimPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The one game of seed 1 that every case plays on from where the one before left it.
class SharedGame {
 public:
  static SharedGame& Get() {
    if (!instance_) instance_ = std::unique_ptr<SharedGame>(new SharedGame());
    return *instance_;
  }
  // Closes the game before the process's statics go.
  static void Close() { instance_.reset(); }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  engine::World& world() { return *world_; }
  sim::FarmView& view() { return view_; }
  sim::SimPlayer& player() { return player_; }

  void Frame() {
    player_.BeforeFrame(world_->gameTime);
    world_->Step();
  }
  // Plays on to `minutes` of game time (nothing when the game is past it already).
  void PlayTo(double minutes) {
    while (ok() && world_->gameTime < minutes * 60.0) Frame();
  }
  // Plays on to Farm_03 with every area open, and ten minutes more; false when the game does not
  // get there within its first five hours.
  bool PlayToFullFarm03() {
    constexpr double kGiveUpSeconds = 5 * 3600.0;
    while (ok() && view_.farmNumber() < 3 && world_->gameTime < kGiveUpSeconds) Frame();
    std::vector<std::int32_t> open;
    for (;;) {
      if (!ok() || world_->gameTime >= kGiveUpSeconds) return false;
      view_.OpenAreaIds(open);
      const std::size_t all = view_.AreaIds().size();
      if (all > 0 && open.size() == all) break;
      // Coins enough for whatever is still closed, topped up now and then.
      if (ObjItem* coin = GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin); coin && coin->count < 1000000)
        coin->Add(10000000);
      for (int i = 0; i < 600; ++i) Frame();
    }
    PlayTo(world_->gameTime / 60.0 + 10.0);
    return ok();
  }
  // Plays on, the player's hands off the controls (the farmer takes no box), until every open
  // rack's pile is at its maximum or `minutes` of game time passed; the piles full and the open racks.
  std::pair<int, int> FillPiles(double minutes) {
    const double end = world_->gameTime + minutes * 60.0;
    sim::FarmSight sight;
    for (;;) {
      view_.Look(sight);
      int full = 0;
      for (const sim::RackSight& r : sight.racks) full += r.rack && r.rack->IsBoxFull();
      const int racks = static_cast<int>(sight.racks.size());
      if (!ok() || full == racks || world_->gameTime >= end) return {full, racks};
      for (int i = 0; i < 600; ++i) world_->Step();
    }
  }

 private:
  SharedGame() : data_("bench_sim_play_data"), world_(std::make_unique<engine::World>(bench::WorldIn(data_))), player_(view_, 1) {
    if (!sim::EnterGame(*world_, error_) && error_.empty()) error_ = "the game did not start";
  }

  static inline std::unique_ptr<SharedGame> instance_;
  bench::ScratchFolder data_;
  std::unique_ptr<engine::World> world_;
  std::string error_;
  sim::FarmView view_;
  sim::SimPlayer player_;
};

void TimeFrames(benchmark::State& state, SharedGame& game) {
  const double delta = game.world().options().frameDelta;
  state.counters["goods"] = game.view().GoodsInFlight();
  std::vector<double> frames;
  frames.reserve(static_cast<std::size_t>(state.max_iterations));
  double playerSeconds = 0.0, allSeconds = 0.0;
  for (auto _ : state) {
    const auto start = Clock::now();
    game.player().BeforeFrame(game.world().gameTime);
    const auto looked = Clock::now();
    game.world().Step();
    const auto end = Clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    playerSeconds += std::chrono::duration<double>(looked - start).count();
    allSeconds += seconds;
  }
  std::nth_element(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(frames.size() / 2), frames.end());
  const double n = static_cast<double>(frames.size());
  state.counters["speed"] = allSeconds > 0 ? n * delta / allSeconds : 0.0;
  state.counters["frame_median_us"] = frames.empty() ? 0.0 : frames[frames.size() / 2] * 1e6;
  state.counters["player_us"] = n > 0 ? playerSeconds / n * 1e6 : 0.0;
  state.counters["game_us"] = n > 0 ? (allSeconds - playerSeconds) / n * 1e6 : 0.0;
}

void BM_SimPlay(benchmark::State& state) {
  SharedGame& game = SharedGame::Get();
  if (!game.ok()) {
    state.SkipWithError(game.error().c_str());
    return;
  }
  game.PlayTo(static_cast<double>(state.range(0)));
  TimeFrames(state, game);
}

void BM_SimPlayFarm03Full(benchmark::State& state) {
  SharedGame& game = SharedGame::Get();
  if (!game.ok() || !game.PlayToFullFarm03()) {
    state.SkipWithError(game.ok() ? "Farm_03 was not reached and opened" : game.error().c_str());
    return;
  }
  TimeFrames(state, game);
}

// The same farm with every open rack's pile at its maximum (the farmer left idle until they fill).
void BM_SimPlayFarm03PilesFull(benchmark::State& state) {
  SharedGame& game = SharedGame::Get();
  if (!game.ok() || !game.PlayToFullFarm03()) {
    state.SkipWithError(game.ok() ? "Farm_03 was not reached and opened" : game.error().c_str());
    return;
  }
  const auto [full, racks] = game.FillPiles(40.0);
  state.counters["piles_full"] = full;
  state.counters["racks"] = racks;
  TimeFrames(state, game);
}

// A game minute of frames each; the cases run in this order on the one game.
BENCHMARK(BM_SimPlay)->Arg(2)->Arg(20)->Arg(60)->Arg(120)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimPlayFarm03Full)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimPlayFarm03PilesFull)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SharedGame::Close();
  return 0;
}
