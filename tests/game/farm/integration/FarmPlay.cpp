#include "game/farm/integration/FarmPlay.h"

#include "goods/Box.h"
#include "goods/EggBase.h"
#include "goods/EggMoney.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/scene/SceneManager.h"

namespace farmtest {

namespace {

const engine::Transform& ZoneOf(const engine::Ref<TriggerCallBack>& zone) { return zone.get()->transform(); }

// Coins a truck threw that nobody has collected yet.
std::vector<EggMoney*> LooseCoins() {
  std::vector<EggMoney*> out;
  for (EggMoney* coin : engine::SceneManager::Get().FindObjectsOfType<EggMoney>())
    if (coin->gameObject().activeInHierarchy()) out.push_back(coin);
  return out;
}

}  // namespace

// The walker is built from farmer_, so farmer_ must be declared before walker_ in the class.
FarmPlay::FarmPlay(engine::World& world, GameMgr& game)
    : world_(world), game_(game), farmer_(game.playerMgr()->player()), walker_(world, farmer_->transform()) {}

// Walks straight to the target when there is no mesh or no path. With corners A, B, C, only B is
// passed, within 0.6, and the caller's radius applies to C.
bool FarmPlay::GoTo(const engine::Vec3& target, float radius) {
  const engine::NavMesh* mesh = engine::NavMeshSystem::Get().mesh();
  std::vector<engine::Vec3> corners;
  if (!mesh || !mesh->FindPath(farmer_->transform().position(), target, corners)) return walker_.WalkTo(target, radius);
  // The first corner is where the farmer stands; the last is the target itself.
  for (std::size_t i = 1; i + 1 < corners.size(); ++i)
    if (!walker_.WalkTo(corners[i], 0.6f)) return false;
  return walker_.WalkTo(target, radius);
}

bool FarmPlay::FetchFeed(AreaPick& machine, int count, double maxSeconds) {
  // Counted before the walk: picking starts as soon as the farmer enters the zone.
  const int wanted = static_cast<int>(pile().m_feedList.size()) + count;
  // Near its middle is enough: the zone reaches over the solid sack stack, and his pile stops
  // at the stack as he does.
  if (!GoTo(Ground(ZoneOf(machine.m_pickTCB)), 1.f)) return false;
  return walker_.WaitUntil([&] { return static_cast<int>(pile().m_feedList.size()) >= wanted; }, maxSeconds);
}

bool FarmPlay::DeliverFeed(AreaRack& rack, double maxSeconds) {
  if (!GoTo(Ground(ZoneOf(rack.m_putTCB)))) return false;
  return walker_.WaitUntil([&] { return pile().m_feedList.empty(); }, maxSeconds);
}

// The time limit covers only the wait for the eggs; emptying the rack has its own 10 seconds.
// Success means that no box is left, even if more eggs than asked for were laid.
bool FarmPlay::TakeBoxes(AreaRack& rack, int eggs, double maxSeconds) {
  if (!GoTo(Ground(ZoneOf(rack.m_eggBoxTCB)))) return false;
  // The zone opens only for a farmer who enters while boxes lie there: step out and in again.
  if (!walker_.WaitUntil([&] { return EggsInBoxes(rack) >= eggs; }, maxSeconds)) return false;
  const engine::Vec3 zone = Ground(ZoneOf(rack.m_eggBoxTCB));
  if (rack.m_boxesList.size() > 0 && pile().m_boxList.empty()) {
    walker_.WalkTo(zone + engine::Vec3(0.f, 0.f, -2.5f));
    walker_.WalkTo(zone);
  }
  return walker_.WaitUntil([&] { return rack.IsBoxEmpty(); }, 10.0);
}

bool FarmPlay::SellBoxes(AreaTruck& truck, double maxSeconds) {
  if (!GoTo(Ground(ZoneOf(truck.m_eggBoxTCB)))) return false;
  return walker_.WaitUntil([&] { return pile().m_boxList.empty(); }, maxSeconds);
}

// The coins are looked up anew on each pass, as collecting one changes the list. The limit is
// checked between walks, so the last walk may run past it.
bool FarmPlay::CollectCoins(double maxSeconds) {
  const double end = world_.gameTime + maxSeconds;
  while (world_.gameTime < end) {
    std::vector<EggMoney*> coins = LooseCoins();
    if (coins.empty()) return true;
    // The nearest coin first.
    EggMoney* nearest = coins.front();
    float best = 1e30f;
    for (EggMoney* c : coins) {
      // Squared distances are enough to find the nearest.
      const engine::Vec2 d = walker_.GroundOffset(c->transform().position());
      const float dist = d.x * d.x + d.y * d.y;
      if (dist < best) best = dist, nearest = c;
    }
    walker_.WalkTo(Ground(nearest->transform()), 0.3f, 5.0);
    walker_.Wait(0.1);
  }
  return LooseCoins().empty();
}

// Also answers true when the purse runs empty, so a caller must still check IsUnlock.
bool FarmPlay::StandOnPlate(AreaUnlockBase& area, TriggerCallBack& plate, double maxSeconds) {
  if (!GoTo(Ground(plate.transform()), 0.3f)) return false;
  return walker_.WaitUntil([&] { return area.IsUnlock() || Coins() == 0; }, maxSeconds);
}

int FarmPlay::EggsInBoxes(const AreaRack& rack) {
  int eggs = 0;
  for (const auto& box : rack.m_boxesList)
    if (const Box* b = box.get()) eggs += b->NowPutCount();
  return eggs;
}

int FarmPlay::CarriedEggs() const {
  int eggs = 0;
  for (const auto& box : pile().m_boxList)
    if (const Box* b = box.get()) eggs += b->NowPutCount();
  return eggs;
}

// Adds up the eggs' own prices over the filled slots. Read it before selling, while the boxes are
// still in the pile.
int FarmPlay::CarriedEggValue() const {
  int value = 0;
  for (const auto& box : pile().m_boxList)
    if (const Box* b = box.get())
      for (int i = 0; i < b->NowPutCount(); ++i)
        if (const EggBase* egg = b->eggList[static_cast<std::size_t>(i)].get()) value += egg->CreateMoenyPrice();
  return value;
}

}  // namespace farmtest
