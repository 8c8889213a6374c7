// The farmer walking under a held stick with a full pile of sacks on his back (second argument: ten,
// or forty-four as late in the game): in circles (first argument 0: the finger moves every frame)
// or straight on (1: the finger holds still; he is put back at the centre now and then).
// BM_FarmerUpdates times his own per-frame work (the stick reading the finger and drawing itself,
// turning and walking through the controller, the four carrying timers, the pile following him)
// while the world runs the rest between frames; BM_FarmerFrame times a whole world frame around
// him (physics too). "allocs/frame" counts allocations in the timed part: 0 is the goal.
#include <benchmark/benchmark.h>

#include "support/AllocationCount.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/player/InputTouch.h"
#include "actors/player/JoyStick.h"
#include "actors/player/Player.h"
#include "actors/player/PlayerMove.h"
#include "actors/player/PlayerPick.h"
#include "core/GameComponents.h"
#include "goods/Feed.h"
#include "goods/FeedHeap.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/EngineComponents.h"
#include "platform/input/InputDriver.h"
#include "platform/loop/World.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRect.h"

namespace {

const engine::Vec2 kStickCentre{300.f, 400.f};

const char* kAnimator = R"({
  "defaultState": "Idle",
  "parameters": [{"name": "State", "type": "int", "default": 0}],
  "states": [{"name": "Idle", "clip": "idle", "length": 1, "loop": true}]
})";

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
  return engine::GameObject::Create(name, &parent->transform());
}

Feed* MakeSack(int i) {
  engine::GameObject* root = engine::GameObject::Create("Feed" + std::to_string(i));
  FeedHeap* heap = root->AddComponent<FeedHeap>();
  heap->m_topObj = Child(root, "Top");
  heap->m_middleObj = Child(root, "Middle");
  heap->m_downObj = Child(root, "Down");
  Feed* feed = root->AddComponent<Feed>();
  feed->m_feedHeap = heap;
  feed->m_itemThickness = 0.4f;
  feed->Init();
  return feed;
}

// The scene of the file comment: the farmer on a floor, the stick on a canvas, the pile loaded
// through the farmer's own pick, and a finger held on the stick.
class FarmerScene {
 public:
  explicit FarmerScene(int sacks) : world_(Options()) {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    world_.scenes().CreateScene("Farm");

    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform().setPosition({0.f, -0.5f, 0.f});
    floor->AddComponent<engine::BoxCollider>()->size = engine::Vec3{200.f, 1.f, 200.f};

    engine::GameObject* object = engine::GameObject::Create("Farmer");
    object->transform().setPosition({0.f, 1.f, 0.f});
    object->AddComponent<engine::CharacterController>();
    move_ = object->AddComponent<PlayerMove>();
    pick_ = object->AddComponent<PlayerPick>();
    pick_->m_pickFirstTra = &Child(object, "Pile")->transform();
    engine::Animator* anim = Child(object, "Model")->AddComponent<engine::Animator>();
    anim->SetController(engine::AnimatorController::FromText(kAnimator, "farmer_bench.json"));
    player_ = object->AddComponent<Player>();

    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    world_.BeginCreationBatch();
    engine::GameObject* stickObject = Child(canvas, "JoyStick");
    stickObject->AddComponent<engine::UIRect>();
    JoyStick* stick = stickObject->AddComponent<JoyStick>();
    stick->background = Child(stickObject, "Background")->AddComponent<engine::UIRect>();
    stick->handle = Child(stickObject, "Handle")->AddComponent<engine::UIRect>();
    world_.EndCreationBatch();

    player_->Init();
    player_->SetStartGame();
    pick_->m_maxPickCount = sacks;
    for (int i = 0; i < sacks; ++i) sacks_.push_back(MakeSack(i));
    pick_->SetPick(true, [this]() -> ICollectableItem* {
      return next_ < sacks_.size() ? sacks_[next_++] : nullptr;
    });
    // Every pick, the last flight landed.
    world_.RunFor(static_cast<double>(pick_->m_pickInterval) * sacks + 1.0);
    pick_->SetPick(false, {});

    finger_.Press(kStickCentre);
    world_.Step();
    finger_.MoveTo(kStickCentre + engine::Vec2(80.f, 0.f));
    world_.Step();
  }

  // Circling: the finger goes round the stick's centre, so the farmer walks in a circle on the
  // floor. Straight on: the finger stays, and every 10 s the farmer is put back at the centre.
  void MoveFinger(bool circling) {
    if (circling) {
      angle_ += 0.02f;
      finger_.MoveTo(kStickCentre + 80.f * engine::Vec2(std::cos(angle_), std::sin(angle_)));
    } else if (++frames_ % 600 == 0) {
      player_->transform().setPosition({0.f, 1.f, 0.f});
    }
  }

  engine::World& world() { return world_; }
  Player* player() const { return player_; }
  PlayerPick* pick() const { return pick_; }

 private:
  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.persistentDataPath = std::filesystem::temp_directory_path() / "farm-bench-farmer";
    std::filesystem::create_directories(options.persistentDataPath);
    return options;
  }

  engine::World world_;
  PlayerMove* move_ = nullptr;
  PlayerPick* pick_ = nullptr;
  Player* player_ = nullptr;
  std::vector<Feed*> sacks_;
  std::size_t next_ = 0;
  engine::InputDriver finger_;
  float angle_ = 0.f;
  long frames_ = 0;
};

void BM_FarmerUpdates(benchmark::State& state) {
  FarmerScene scene(static_cast<int>(state.range(1)));
  // The farmer's own Updates run only in the timed part: the world runs everything else.
  InputTouch* touch = InputTouch::Instance();
  touch->setEnabled(false);
  scene.player()->setEnabled(false);
  scene.pick()->setEnabled(false);
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.MoveFinger(state.range(0) == 0);
    scene.world().Step();
    const long before = bench::AllocationCount();
    state.ResumeTiming();
    touch->Update();
    scene.player()->Update();
    scene.pick()->Update();
    allocations += bench::AllocationCount() - before;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["pile"] = static_cast<double>(scene.pick()->m_nowPickCount);
}
BENCHMARK(BM_FarmerUpdates)->ArgsProduct({{0, 1}, {10, 44}});

void BM_FarmerFrame(benchmark::State& state) {
  FarmerScene scene(static_cast<int>(state.range(1)));
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.MoveFinger(state.range(0) == 0);
    state.ResumeTiming();
    const long before = bench::AllocationCount();
    scene.world().Step();
    allocations += bench::AllocationCount() - before;
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.counters["pile"] = static_cast<double>(scene.pick()->m_nowPickCount);
}
BENCHMARK(BM_FarmerFrame)->ArgsProduct({{0, 1}, {10, 44}});

}  // namespace

BENCHMARK_MAIN();
