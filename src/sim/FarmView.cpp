/*
 * Builds a flat snapshot of the running farm from the live game objects. Look drives it: it
 * compares the current GameMgr with the one held, lets Catalogue and CatalogueUi gather references
 * when the farm or the UI changed, then reads through those references into a FarmSight and ends
 * with AddOffers. The smaller queries read live values through the same references, so they answer
 * for the farm found by the latest Look and give empty, zero or false before the first one.
 * References can die between looks, which is why each use tests them for null.
 */
#include "sim/FarmView.h"

#include <algorithm>
#include <memory>

#include "actors/player/InputTouch.h"
#include "actors/player/Player.h"
#include "actors/player/PlayerMgr.h"
#include "actors/player/PlayerMove.h"
#include "actors/workers/WorkerMgr.h"
#include "core/GameMgr.h"
#include "core/ui/UIGamePlaying.h"
#include "core/ui/UIGamePrepare.h"
#include "core/ui/UIGameWin.h"
#include "data/loader/DICT_LEVEL.h"
#include "data/tuning/DataMgr.h"
#include "economy/GoldMgr.h"
#include "economy/UIUpgradeBtnBase.h"
#include "economy/UIUpgrade_Chicken.h"
#include "economy/UIUpgrade_Worker.h"
#include "farm/areas/AreaCtrl.h"
#include "farm/areas/AreaItem.h"
#include "farm/areas/AreaMgr.h"
#include "farm/areas/AreaUpgrade.h"
#include "farm/areas/AreaUpgrade_Unlock.h"
#include "farm/feed_machine/AreaPick.h"
#include "farm/rack/AreaRack.h"
#include "farm/truck/AreaTruck.h"
#include "goods/Box.h"
#include "goods/EggBase.h"
#include "goods/EggMoney.h"
#include "goods/Feed.h"
#include "goods/MoneyRotate.h"
#include "platform/loop/Time.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UIRect.h"
#include "runtime/pool/PoolManager.h"
#include "save/GameSaver.h"

namespace sim {

namespace {

// Drops the height, so the farmer, zones, plates and coins can be compared on one plane.
engine::Vec3 Ground(const engine::Vec3& p) { return {p.x, 0.f, p.z}; }

// A zone's point on the ground, or nothing when the zone is missing.
bool ZoneAt(const engine::Ref<TriggerCallBack>& zone, engine::Vec3& at) {
  // `at` is left as it was when the zone is missing, so callers may use it only after a true
  // result.
  const TriggerCallBack* z = zone.get();
  if (!z) return false;
  at = Ground(z->transform().position());
  return true;
}

// The plate of an area, whatever kind of area it is.
const TriggerCallBack* PlateOf(const AreaUnlockBase& area) {
  // The plate is a separate field in each kind of area, hence the casts. A kind not listed here
  // gives null: Look then still counts the area but can list no plate for it.
  if (auto* rack = dynamic_cast<const AreaRack*>(&area)) return rack->m_unlockTCB.get();
  if (auto* group = dynamic_cast<const AreaCtrl*>(&area)) return group->m_unlockTCB.get();
  if (auto* machine = dynamic_cast<const AreaPick*>(&area)) return machine->m_unlockTCB.get();
  if (auto* truck = dynamic_cast<const AreaTruck*>(&area)) return truck->m_unlockTCB.get();
  if (auto* station = dynamic_cast<const AreaUpgrade_Unlock*>(&area)) return station->m_unlockTCB.get();
  return nullptr;
}

// Accepts null, so callers can pass the result of a lookup straight in.
bool Shows(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }

// Finds the nearest T among the ancestors. The search starts at the parent, so a T on the object
// itself is not found; ButtonOnScreen looks there separately.
template <class T>
T* Above(const engine::Transform& t) {
  for (engine::Transform* at = t.parent(); at; at = at->parent())
    if (T* found = at->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

// Strict ancestry: an object is not below itself, and a null ancestor gives false.
bool IsBelow(const engine::Transform& t, const engine::GameObject* ancestor) {
  if (!ancestor) return false;
  for (const engine::Transform* at = t.parent(); at; at = at->parent())
    if (&at->gameObject() == ancestor) return true;
  return false;
}

// Appends without clearing, so the caller empties `out` first. ButtonOnScreen comes last in the
// test because it also fills `screen`, which is valid only when it returns true.
void AddShown(const std::vector<engine::Ref<engine::Button>>& buttons, std::vector<ButtonSight>& out) {
  for (const auto& ref : buttons) {
    const engine::Button* button = ref.get();
    engine::Vec2 screen;
    if (button && button->IsInteractable() && FarmView::ButtonOnScreen(*button, screen)) out.push_back({button, screen});
  }
}

// The member pointer picks which button of the panel is wanted, so one search serves three panel
// types. Whether a button shows is not tested here, since that changes from look to look; AddShown
// tests it each time.
template <class Panel>
void FindButtons(std::vector<engine::Ref<engine::Button>>& out, engine::Ref<engine::Button> Panel::*field) {
  out.clear();
  for (Panel* panel : engine::SceneManager::Get().FindObjectsOfType<Panel>(true))
    if (engine::Button* b = (panel->*field).get()) out.emplace_back(b);
}

}  // namespace

// Any type other than Upgrade_Chicken is answered with the worker panel's flag.
bool FarmSight::UpgradePanelOpen(EUpgradeType type) const {
  return type == EUpgradeType::Upgrade_Chicken ? chickenPanelOpen : workerPanelOpen;
}

// Writes `screen` only on success; an inactive button or one without a canvas leaves it untouched.
bool FarmView::ButtonOnScreen(const engine::Button& button, engine::Vec2& screen) {
  if (!button.gameObject().activeInHierarchy()) return false;
  const engine::UIRect* rect = button.gameObject().GetComponent<engine::UIRect>();
  const engine::Canvas* canvas = Above<engine::Canvas>(button.transform());
  if (!canvas && !(canvas = button.gameObject().GetComponent<engine::Canvas>())) return false;
  // The transform's position need not be the middle of the widget. A rect running from 0 to 100 in
  // local x has its centre at 50, and that local point is taken to world space. Without a rect the
  // position is the best point there is.
  const engine::Vec3 centre =
      rect ? button.transform().TransformPoint(engine::Vec3(rect->rect().center(), 0.f)) : button.transform().position();
  // The camera is asked of the root canvas, since the canvas found may be nested in another.
  // rootCanvas() needs a non-const object, hence the cast.
  engine::Canvas* root = const_cast<engine::Canvas*>(canvas)->rootCanvas();
  screen = engine::RectUtility::WorldToScreenPoint(root->eventCamera(), centre);
  return true;
}

bool FarmView::PressReaches(const engine::Button& button, engine::Vec2 screen) {
  return engine::EventSystem::SelectableAt(screen) == &button;
}

// Collects references to the farm's parts once per farm, so Look need not search the scene each
// time. Everything is cleared before the early return, so with no farm the lists and pool names
// are empty and the queries built on them find nothing.
void FarmView::Catalogue() {
  areas_.clear();
  machines_.clear();
  racks_.clear();
  trucks_.clear();
  stations_.clear();
  pools_ = {};
  GameMgr* game = game_.get();
  AreaMgr* areas = game ? game->areaMgr() : nullptr;
  if (!areas) return;
  for (AreaUnlockBase* area : game->gameObject().GetComponentsInChildren<AreaUnlockBase>(true))
    areas_.push_back({engine::Ref<AreaUnlockBase>(area), engine::Ref<TriggerCallBack>(const_cast<TriggerCallBack*>(PlateOf(*area)))});
  for (const auto& m : areas->m_areaPickList) machines_.push_back(m);
  // Racks are flattened group by group. RackLayings reports in this order, so changing it changes
  // which rack an index means.
  for (const auto& group : areas->m_ctrlList)
    if (const AreaCtrl* g = group.get())
      for (const auto& r : g->m_areaRackList) racks_.push_back(r);
  for (const auto& t : areas->m_areaTruckList) trucks_.push_back(t);
  if (const AreaUpgrade* upgrades = areas->m_areaUpgrade.get()) {
    if (upgrades->m_chickenUpgrade) stations_.push_back(upgrades->m_chickenUpgrade);
    if (upgrades->m_workerUpgrade) stations_.push_back(upgrades->m_workerUpgrade);
  }
  // The names of these goods objects are the keys under which the pools are looked up later. A
  // missing object leaves its name empty, which HandedOut counts as 0.
  if (const AreaItem* goods = areas->areaItem()) {
    if (const Feed* feed = goods->m_chickenFeed.get()) pools_.feed = feed->gameObject().name();
    if (const EggBase* egg = goods->m_eggBase.get()) pools_.egg = egg->gameObject().name();
    if (const Box* box = goods->m_eggBox.get()) pools_.box = box->gameObject().name();
    if (const EggMoney* coin = goods->m_eggMoney.get()) pools_.coin = coin->gameObject().name();
  }
}

void FarmView::CatalogueUi() {
  FindButtons<UIGamePrepare>(startButtons_, &UIGamePrepare::m_startBtn);
  FindButtons<UIGamePlaying>(winButtons_, &UIGamePlaying::m_winBtn);
  FindButtons<UIGameWin>(nextButtons_, &UIGameWin::m_nextBtn);
  upgradeButtons_.clear();
  upgradeStations_.clear();
  // upgradeButtons_ and upgradeStations_ run in parallel: AddOffers reads both with one index, so
  // an entry must be added to both or to neither. A button without a UIUpgrade_Worker above it is
  // filed under the chicken station.
  for (UIUpgradeBtnBase* b : engine::SceneManager::Get().FindObjectsOfType<UIUpgradeBtnBase>(true)) {
    upgradeButtons_.emplace_back(b);
    upgradeStations_.push_back(Above<UIUpgrade_Worker>(b->transform()) ? EUpgradeType::Upgrade_Worker
                                                                         : EUpgradeType::Upgrade_Chicken);
  }
  UIUpgrade_Chicken* chicken = engine::SceneManager::Get().FindObjectOfType<UIUpgrade_Chicken>(true);
  chickenPanel_ = chicken ? engine::Ref<engine::GameObject>(&chicken->gameObject()) : engine::Ref<engine::GameObject>();
  UIUpgrade_Worker* worker = engine::SceneManager::Get().FindObjectOfType<UIUpgrade_Worker>(true);
  workerPanel_ = worker ? engine::Ref<engine::GameObject>(&worker->gameObject()) : engine::Ref<engine::GameObject>();
  sticks_.clear();
  for (InputTouch* touch : engine::SceneManager::Get().FindObjectsOfType<InputTouch>(true)) sticks_.emplace_back(touch);
  // UIGamePrepare stands for the whole UI scene. While this reference is empty, Look keeps
  // repeating the search.
  UIGamePrepare* prepare = engine::SceneManager::Get().FindObjectOfType<UIGamePrepare>(true);
  uiAnchor_ = prepare ? engine::Ref<engine::Component>(prepare) : engine::Ref<engine::Component>();
}

void FarmView::Look(FarmSight& sight) {
  // Only the fields reset here are fresh when a look ends early. The level, the farmer's position,
  // his load and the coins then keep values from an earlier look, so farmUp has to be tested
  // before they are read.
  gameTime_ = engine::Time::time();
  sight.gameTime = gameTime_;
  sight.plates.clear();
  sight.machines.clear();
  sight.racks.clear();
  sight.trucks.clear();
  sight.stations.clear();
  sight.coinsLying.clear();
  sight.upgrades.clear();
  sight.startButtons.clear();
  sight.winButtons.clear();
  sight.nextButtons.clear();
  sight.areasTotal = sight.areasOpen = 0;
  sight.chickenPanelOpen = sight.workerPanelOpen = false;

  GameMgr* game = GameMgr::Instance();
  // Also true when the farm goes away: the catalogue is then emptied, but farmNumber_ moves on
  // only for a new farm. Farm, loading, next farm counts 1, 1, 2.
  if (game != game_.get()) {
    game_ = engine::Ref<GameMgr>(game);
    if (game) ++farmNumber_;
    Catalogue();
    // A new farm drops the UI found before and resets the wait, so the UI search runs in this same
    // look.
    uiAnchor_ = {};
    nextUiSearch_ = 0.0;
  }
  // The UI scene comes and goes with each level: its parts are found again once they are gone, and
  // looked for once a game second while there are none.
  if (!uiAnchor_.get() && gameTime_ >= nextUiSearch_) {
    // The next search time is set whether or not anything was found. After a search at 12.3 the
    // next one can run at 13.3 at the earliest, even if the UI vanishes at 12.5.
    CatalogueUi();
    nextUiSearch_ = gameTime_ + 1.0;
  }

  // Added ahead of the farmUp test, so these buttons are reported even while no farmer is present.
  AddShown(startButtons_, sight.startButtons);
  AddShown(nextButtons_, sight.nextButtons);

  const PlayerMgr* players = game ? game->playerMgr() : nullptr;
  const Player* farmer = players ? players->player() : nullptr;
  // A farmer can only have been reached through `game`, so the first half of the test also guards
  // the dereference in the second.
  sight.farmUp = farmer != nullptr && game->gameObject().activeInHierarchy();
  if (!sight.farmUp) return;

  sight.levelId = GameSaver::Instance().Record().levels.currentLevelID;
  const LEVEL_DATA* level = DICT_LEVEL::Para().Find(sight.levelId);
  // There is no next farm in three cases: the current level has no row, its NEXT_ID is 0, or
  // NEXT_ID names a row that is not in the table.
  sight.lastLevel = !level || level->NEXT_ID == 0 || !DICT_LEVEL::Para().Find(level->NEXT_ID);
  sight.scene = game->gameObject().scene() ? game->gameObject().scene()->name() : std::string();
  sight.farmer = Ground(farmer->transform().position());
  const PlayerMove* move = farmer->m_playerMove.get();
  sight.stickMirrored = move && move->m_isMirror;
  if (const PlayerPick* pile = farmer->playerPick()) {
    sight.feedCarried = static_cast<int>(pile->m_feedList.size());
    sight.boxesCarried = static_cast<int>(pile->m_boxList.size());
    sight.capacity = pile->m_maxPickCount;
  }
  const GoldMgr* gold = game->goldMgr();
  sight.coins = gold ? gold->GetGold(EGoldType::Coin) : 0;

  for (const AreaParts& parts : areas_) {
    const AreaUnlockBase* area = parts.area.get();
    if (!area) continue;
    // Counted before the open test, so areasOpen can reach areasTotal and allOpen() can hold. Dead
    // references count in neither.
    ++sight.areasTotal;
    if (area->IsUnlock()) {
      ++sight.areasOpen;
      continue;
    }
    const TriggerCallBack* plate = parts.plate.get();
    // A locked area whose plate does not show is left out here but stays in the total, so plates
    // can be fewer than areasTotal minus areasOpen.
    if (Shows(plate)) sight.plates.push_back({area, Ground(plate->transform().position()), area->m_nowRemainPrice, area->m_unlockID});
  }
  for (const auto& ref : machines_) {
    const AreaPick* m = ref.get();
    MachineSight seen;
    // ZoneAt both tests and fills `seen`, so a machine without its zone is skipped and no entry
    // carries a default position. Racks, trucks and stations follow the same pattern.
    if (!m || !m->IsUnlock() || !ZoneAt(m->m_pickTCB, seen.pickZone)) continue;
    seen.machine = m;
    seen.feedLying = m->m_nowGoodsCount;
    sight.machines.push_back(seen);
  }
  for (const auto& ref : racks_) {
    const AreaRack* r = ref.get();
    RackSight seen;
    if (!r || !r->IsUnlock() || !Shows(r) || !ZoneAt(r->m_putTCB, seen.feedZone) || !ZoneAt(r->m_eggBoxTCB, seen.boxZone))
      continue;
    seen.rack = r;
    seen.feed = r->m_movingFeedCount;
    seen.feedFull = r->CheckIsFeedFull();
    // A full rack has no room whatever the counts say. Otherwise a capacity of 10 with 7 counted
    // leaves 3, and 12 counted gives 0 instead of -2.
    seen.feedRoom = seen.feedFull ? 0 : std::max(0, r->m_maxFeedCapacity - r->m_movingFeedCount);
    seen.boxes = static_cast<int>(r->m_boxesList.size());
    // Feed still in the store also counts as busy, since it has yet to be eaten.
    seen.busy = r->m_isEat || r->m_isEggMoving || r->m_nowFeedCount > 0;
    sight.racks.push_back(seen);
  }
  for (const auto& ref : trucks_) {
    const AreaTruck* t = ref.get();
    TruckSight seen;
    if (!t || !t->IsUnlock() || !ZoneAt(t->m_eggBoxTCB, seen.boxZone)) continue;
    seen.truck = t;
    sight.trucks.push_back(seen);
  }
  for (const auto& ref : stations_) {
    const AreaUpgrade_Unlock* s = ref.get();
    StationSight seen;
    if (!s || !s->IsUnlock() || !ZoneAt(s->m_showUpgradeTCB, seen.zone)) continue;
    seen.station = s;
    seen.type = s->m_upgradeType;
    sight.stations.push_back(seen);
  }

  // Coins: the farm's coin pool hands them out; the ones on the floor or in the air that nobody
  // touched yet are the ones to walk over.
  std::shared_ptr<Utils::Pool<EggMoney>> coins;
  if (!pools_.coin.empty() && Utils::PoolManager::TryGetPool<EggMoney>(pools_.coin, coins))
    for (EggMoney* c : coins->ActiveList()) {
      if (!c || !c->gameObject().activeInHierarchy()) continue;
      const MoneyRotate* spin = c->gameObject().GetComponent<MoneyRotate>();
      // A coin without a MoneyRotate cannot be marked as collected and is listed as lying.
      if (spin && spin->hasBeenCollected) continue;
      sight.coinsLying.push_back({c, Ground(c->transform().position())});
    }

  // The win button is looked for only once it could be wanted.
  if (sight.allOpen()) AddShown(winButtons_, sight.winButtons);
  sight.chickenPanelOpen = chickenPanel_.get() && chickenPanel_->activeInHierarchy();
  sight.workerPanelOpen = workerPanel_.get() && workerPanel_->activeInHierarchy();
  // Has to come after both panel flags are set, because AddOffers decides from them whether a
  // button can be pressed.
  AddOffers(sight);
}

void FarmView::AddOffers(FarmSight& sight) const {
  const DataMgr* data = game_.get() ? game_->dataMgr() : nullptr;
  if (!data) return;
  // Offers are listed with the panels closed too. They then carry type, station and cost, but
  // neither button nor tab.
  const bool panelOpen = sight.chickenPanelOpen || sight.workerPanelOpen;
  for (std::size_t i = 0; i < upgradeButtons_.size(); ++i) {
    const UIUpgradeBtnBase* b = upgradeButtons_[i].get();
    if (!b || !b->m_isUnlock || b->m_isMaxLevel) continue;
    const ELevelType type = b->LevelType();
    // Checked against the data as well as the button's own flag, so an upgrade at its maximum is
    // dropped if either of them says so.
    if (data->GetLevel(type) >= data->GetMaxLevel(type)) continue;
    UpgradeOffer offer;
    offer.type = type;
    offer.station = upgradeStations_[i];
    offer.cost = data->GetCost(type);
    const engine::Button* button = b->m_upgradeBtn.get();
    engine::Vec2 screen;
    // `screen` is only a by-product here; the call serves as the test that the button shows.
    if (panelOpen && button && button->IsInteractable() && ButtonOnScreen(*button, screen)) offer.button = button;
    // On the worker panel a button of the tab not selected shows once its header is pressed.
    if (panelOpen && !offer.button && button && offer.station == EUpgradeType::Upgrade_Worker)
      if (const UIUpgrade_Worker* panel = Above<UIUpgrade_Worker>(b->transform()); Shows(panel)) {
        // The button's place in the hierarchy tells its tab: below m_workerShowObj it belongs to
        // the m_workerBtn header, otherwise to m_playerBtn.
        const bool onWorkersTab = IsBelow(b->transform(), panel->m_workerShowObj.get());
        const engine::Button* header = onWorkersTab ? panel->m_workerBtn.get() : panel->m_playerBtn.get();
        if (header && header->IsInteractable() && ButtonOnScreen(*header, screen)) offer.tab = header;
      }
    // Pushed even when neither button nor tab was found, so the cost is known before the panel can
    // be used.
    sight.upgrades.push_back(offer);
  }
}

// Areas that no longer exist are skipped, so the list can be shorter than areas_.
std::vector<std::int32_t> FarmView::AreaIds() const {
  std::vector<std::int32_t> ids;
  for (const AreaParts& parts : areas_)
    if (const AreaUnlockBase* a = parts.area.get()) ids.push_back(a->m_unlockID);
  return ids;
}

std::vector<std::int32_t> FarmView::OpenAreaIds() const {
  std::vector<std::int32_t> ids;
  OpenAreaIds(ids);
  return ids;
}

// Clears first and fills the caller's vector, so repeated calls can reuse its room.
void FarmView::OpenAreaIds(std::vector<std::int32_t>& ids) const {
  ids.clear();
  for (const AreaParts& parts : areas_)
    if (const AreaUnlockBase* a = parts.area.get(); a && a->IsUnlock()) ids.push_back(a->m_unlockID);
}

// Reads the pile directly, so it can differ from the boxesCarried of the last look. Any missing
// link on the way to the pile gives 0.
int FarmView::BoxesCarried() const {
  const GameMgr* game = game_.get();
  const PlayerMgr* players = game ? game->playerMgr() : nullptr;
  const Player* farmer = players ? players->player() : nullptr;
  const PlayerPick* pile = farmer ? farmer->playerPick() : nullptr;
  return pile ? static_cast<int>(pile->m_boxList.size()) : 0;
}

namespace {

// The condition runs before the count, so `pool` is read only once TryGetPool has filled it. An
// empty name or an unknown pool counts as 0.
template <class T>
int HandedOut(const std::string& name) {
  std::shared_ptr<Utils::Pool<T>> pool;
  return !name.empty() && Utils::PoolManager::TryGetPool<T>(name, pool) ? pool->ActiveCount() : 0;
}

}  // namespace

int FarmView::GoodsInFlight() const {
  // The pool names stay until the next Look, so without this test the pools could still be counted
  // after the farm has gone.
  if (!game_.get()) return 0;
  return HandedOut<Feed>(pools_.feed) + HandedOut<EggBase>(pools_.egg) + HandedOut<Box>(pools_.box) +
         HandedOut<EggMoney>(pools_.coin);
}

// Gives one entry per catalogued rack, with 0 for those gone or not laying, so indexes stay steady
// between calls. Three racks with only the second laying, with 4 chickens, give 0, 4, 0.
// FarmSight::racks leaves out closed racks, so its indexes do not match these.
void FarmView::RackLayings(std::vector<int>& layingChickens) const {
  layingChickens.clear();
  for (const auto& ref : racks_) {
    const AreaRack* r = ref.get();
    layingChickens.push_back(r && r->m_nowChickenState == EChickenState::Egg ? static_cast<int>(r->m_chickenList.size()) : 0);
  }
}

// Leaves `at` unwritten when it returns false.
bool FarmView::FarmerAt(engine::Vec3& at) const {
  const GameMgr* game = game_.get();
  const PlayerMgr* players = game ? game->playerMgr() : nullptr;
  const Player* farmer = players ? players->player() : nullptr;
  if (!farmer) return false;
  at = Ground(farmer->transform().position());
  return true;
}

bool FarmView::StickCentre(engine::Vec2& centre) const {
  // Only the stick input in use answers the finger (a second copy stays idle).
  for (const auto& ref : sticks_)
    if (const InputTouch* touch = ref.get(); touch && touch->Clicking()) {
      // The first stick being held wins, and `centre` is written only in that case.
      centre = touch->Center();
      return true;
    }
  return false;
}

int FarmView::Workers() const {
  const WorkerMgr* workers = game_.get() ? game_->workerMgr() : nullptr;
  return workers ? static_cast<int>(workers->m_workerList.size()) : 0;
}

// 0 also stands for no farm or no data, so it does not prove that an upgrade is at level 0.
int FarmView::Level(ELevelType type) const {
  const DataMgr* data = game_.get() ? game_->dataMgr() : nullptr;
  return data ? data->GetLevel(type) : 0;
}

}  // namespace sim
