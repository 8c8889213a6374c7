/*
 * Gathers a run's figures from two sources: events that add up coins and feed as they happen, and
 * regular looks at the farm, whose differences from the look before become unlocks, upgrades, eggs
 * and sold boxes. AfterFrame drives this: it books the frame's cost, calls Watch every few frames
 * and writes a row for each whole game second, which also closes the minute and hour spans. The
 * first farm seen starts the coin listening and fixes the starting values. Finish takes a last
 * look, stops the listening and hands the report over.
 */
#include "sim/SimRecorder.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "core/GameMgr.h"
#include "data/loader/GameConsts.h"
#include "farm/areas/GoodsBound.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Scene.h"
#include "runtime/events/EventCenter.h"
#include "runtime/events/EventManager.h"
#include "save/GameSaver.h"

namespace sim {

namespace {

// The purse: the coin item of the saved bag, which the coins counter shows, also between farms.
std::int32_t Coins() {
  // A bag without a coin entry reads as an empty purse.
  const ObjItem* coin = GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin);
  return coin ? coin->count : 0;
}

// The amount of an item event that changed the coin count: its new count is the purse's now.
bool CoinChange(const IEvent& evt, std::int64_t& amount) {
  // The pointer form of any_cast gives null for a parameter of another type, so such an event is
  // passed over instead of throwing.
  const auto* count = std::any_cast<std::int32_t>(&evt.GetParam1());
  const auto* by = std::any_cast<std::int32_t>(&evt.GetParam2());
  if (!count || !by || *count != Coins()) return false;
  amount = *by;
  return true;
}

}  // namespace

SimRecorder::SimRecorder(FarmView& view) : view_(view) {}

// The handlers are bound to this object, so they have to be detached before it goes.
SimRecorder::~SimRecorder() { StopListening(); }

bool SimRecorder::OnCoinsAdded(IEvent& evt) {
  std::int64_t amount = 0;
  if (CoinChange(evt, amount)) report_.coinsEarned += amount, coinsNow_ += amount;
  return true;
}

bool SimRecorder::OnCoinsTaken(IEvent& evt) {
  std::int64_t amount = 0;
  if (CoinChange(evt, amount)) report_.coinsSpent += amount, coinsNow_ -= amount;
  return true;
}

void SimRecorder::OnFeedLanded() { ++report_.feedMade; }

void SimRecorder::Listen() {
  // Keeps the handlers from being added twice, which would book each coin change double.
  if (listening_) return;
  EventManager* events = EventManager::Instance();
  if (!events) return;
  events->AddListener(EEventType::Logic_AddItem, EventHandle(this, &SimRecorder::OnCoinsAdded));
  events->AddListener(EEventType::Logic_ReduceItem, EventHandle(this, &SimRecorder::OnCoinsTaken));
  listening_ = true;
}

void SimRecorder::StopListening() {
  if (!listening_) return;
  // Cleared ahead of the early return, so the destructor does not detach again after Finish.
  listening_ = false;
  if (EventManager::IsShuttingDown()) return;
  if (EventManager* events = EventManager::Instance()) {
    events->DetachListener(static_cast<int>(EEventType::Logic_AddItem), EventHandle(this, &SimRecorder::OnCoinsAdded));
    events->DetachListener(static_cast<int>(EEventType::Logic_ReduceItem), EventHandle(this, &SimRecorder::OnCoinsTaken));
  }
  // The feed handler goes with its farm's event centre, so it is taken off here only while a farm
  // is still up.
  if (farmSeen_ != 0 && view_.game())
    EventCenter::UnRegister(EventName::CallWorkerPick, EventcHandle<>(this, &SimRecorder::OnFeedLanded));
}

int SimRecorder::LevelSum() const {
  int sum = 0;
  for (int level : levels_) sum += level;
  return sum;
}

// Counts over the whole save, so the run's own wins are the difference from passedAtStart_. Empty
// entries are skipped.
int SimRecorder::PassedLevels() const {
  int passed = 0;
  for (const auto& level : GameSaver::Instance().Record().levels.levels)
    if (level && level->levelState == LevelState::Passed) ++passed;
  return passed;
}

// Expects a farm to be up, as Watch has checked. What is open and bought on arrival becomes the
// baseline, so Watch does not book it as purchases.
void SimRecorder::EnterFarm(double now) {
  GameMgr* game = view_.game();
  farmSeen_ = view_.farmNumber();
  // The event centre is emptied with every farm that goes: its feed landings are heard anew.
  EventCenter::Register(EventName::CallWorkerPick, EventcHandle<>(this, &SimRecorder::OnFeedLanded));
  open_ = view_.OpenAreaIds();
  for (int i = 0; i < kLevelTypeCount; ++i) levels_[static_cast<std::size_t>(i)] = view_.Level(static_cast<ELevelType>(i));
  laying_.clear();
  boxesCarried_ = 0;

  FarmRecord farm;
  farm.levelId = GameSaver::Instance().Record().levels.currentLevelID;
  farm.scene = game->gameObject().scene() ? game->gameObject().scene()->name() : std::string();
  farm.enteredSeconds = now;
  farm.lastPurchaseSeconds = now;
  farm.areas = static_cast<int>(view_.AreaIds().size());
  farm.openAtEntry = static_cast<int>(open_.size());
  // A farm that is complete on arrival gets the time 0, which also keeps Purchased from counting
  // waits for it.
  if (farm.areas > 0 && farm.openAtEntry == farm.areas) farm.allUnlockedSeconds = 0.0;
  report_.farms.push_back(farm);
  // Points into the vector, whose elements may move when it grows, so it is set anew after each
  // push_back.
  farm_ = &report_.farms.back();

  if (!started_) {
    started_ = true;
    Listen();
    // The base of the books: from here on the purse has to equal coinsStart + coinsEarned -
    // coinsSpent.
    coinsNow_ = report_.coinsStart = Coins();
    // Nothing was earned or spent before the first farm: its rows held the purse it came up with.
    for (TimelineRow& row : report_.timeline) row.coins = coinsNow_;
    report_.areasOpenAtStart = open_;
    report_.upgradesAtStart = levels_;
    passedAtStart_ = PassedLevels();
  }
}

// Keeps two waits: the run's, between purchases across farms, and the farm's, which also counts
// the time from entry to the first purchase. On a first farm entered at 10 s with purchases at 40
// and 60 s, the run's wait is 20 and the farm's 30.
void SimRecorder::Purchased(double now) {
  if (lastPurchase_) report_.longestWaitSeconds = std::max(report_.longestWaitSeconds, now - *lastPurchase_);
  lastPurchase_ = now;
  // A farm's own pace ends with its last area; what is bought after that waits for the next farm.
  if (farm_ && !farm_->allUnlockedSeconds) {
    farm_->longestWaitSeconds = std::max(farm_->longestWaitSeconds, now - farm_->lastPurchaseSeconds);
    farm_->lastPurchaseSeconds = now;
  }
}

void SimRecorder::Watch(double now) {
  GameMgr* game = view_.game();
  if (!game) return;
  // Has to come before the comparisons below, which would otherwise measure the new farm against
  // the last one's areas and levels.
  if (view_.farmNumber() != farmSeen_) EnterFarm(now);

  view_.OpenAreaIds(scratch_);
  for (std::int32_t id : scratch_) {
    if (std::find(open_.begin(), open_.end(), id) != open_.end()) continue;
    open_.push_back(id);
    report_.areasUnlocked.push_back(id);
    report_.purchases.push_back({Purchase::Kind::Unlock, now, id, {}, 0});
    Purchased(now);
    if (!report_.firstUnlockSeconds) report_.firstUnlockSeconds = now;
    if (!farm_->firstUnlockSeconds) farm_->firstUnlockSeconds = now - farm_->enteredSeconds;
  }
  // Set after the loop, because Purchased leaves the farm alone once this has a value and the last
  // area's wait still has to count.
  if (!farm_->allUnlockedSeconds && farm_->areas > 0 && static_cast<int>(open_.size()) >= farm_->areas)
    farm_->allUnlockedSeconds = now - farm_->enteredSeconds;

  for (int i = 0; i < kLevelTypeCount; ++i) {
    const auto type = static_cast<ELevelType>(i);
    const int level = view_.Level(type);
    int& known = levels_[static_cast<std::size_t>(i)];
    // A level that rose by several steps since the last look gets a purchase for each: from 2 to 4
    // books levels 3 and 4.
    for (; known < level; ++known) {
      report_.purchases.push_back({Purchase::Kind::Upgrade, now, 0, type, known + 1});
      ++report_.upgradesBought;
      Purchased(now);
    }
    // Follows a level that fell, where the loop does nothing, so that a later rise is booked
    // again.
    known = level;
  }

  // A rack's chickens lay together, one egg each, as they turn to laying.
  view_.RackLayings(layingNow_);
  // New racks start at 0, so one already laying when it is first seen is counted at once.
  laying_.resize(layingNow_.size(), 0);
  for (std::size_t i = 0; i < layingNow_.size(); ++i) {
    // Counts the step from none to some, not every look at the same laying: looks of 0, 6, 6, 0, 6
    // give 12 eggs.
    if (layingNow_[i] > 0 && laying_[i] == 0) report_.eggsLaid += layingNow_[i];
    laying_[i] = layingNow_[i];
  }

  // Boxes leave the farmer's pile only into a truck.
  const int boxes = view_.BoxesCarried();
  // Only a smaller pile is a sale: 8, then 12, then 5 boxes adds 7.
  if (boxes < boxesCarried_) report_.boxesSold += boxesCarried_ - boxes;
  boxesCarried_ = boxes;
}

void SimRecorder::Row(int second) {
  TimelineRow row;
  row.seconds = second;
  row.coins = started_ ? Coins() : coinsNow_;  // the purse itself: the books are checked against it
  row.coinsEarned = report_.coinsEarned;
  row.coinsSpent = report_.coinsSpent;
  row.areasUnlocked = static_cast<int>(report_.areasUnlocked.size());
  row.upgradeLevels = LevelSum();
  row.goodsInFlight = view_.GoodsInFlight();
  const GameMgr* game = view_.game();
  row.goodsBound = game ? FarmGoodsBound(*game) : 0;
  // Keeps the first excess only, since a filled boundError_ blocks the later ones. Without a farm
  // there is no bound to test.
  if (game && row.goodsInFlight > row.goodsBound && boundError_.empty())
    boundError_ = "goods alive exceed the farm's bound at " + std::to_string(second) + " s: " +
                  std::to_string(row.goodsInFlight) + " > " + std::to_string(row.goodsBound);
  // Average cost per frame, from nanoseconds to microseconds: 60 frames of 30,000,000 ns together
  // give 500. When one long frame ends several seconds, the rows after the first have no frames
  // and get 0.
  row.frameCostUs = rowFrames_ > 0 ? double(rowNanos_) / rowFrames_ / 1000.0 : 0.0;
  report_.timeline.push_back(row);
  // Done before the spans close, so the row at second 60 still counts for the minute ending there.
  for (Span* span : {&hour_, &minute_}) {
    span->goodsMax = std::max(span->goodsMax, row.goodsInFlight);
    span->goodsEnd = row.goodsInFlight;
  }
  if (second % 60 == 0) CloseSpan(minute_, report_.minutesPlayed, second, false);
  if (second % 3600 == 0) CloseSpan(hour_, report_.hours, second, true);
  rowNanos_ = 0;
  rowFrames_ = 0;
}

// Turns a span into a record and empties it for the next one. The index is the record's place in
// its list, from 1, and the speed is game seconds per wall second: 60 played in 2 gives 30.
void SimRecorder::CloseSpan(Span& span, std::vector<SpanRecord>& into, int second, bool withMemory) {
  const auto now = std::chrono::steady_clock::now();
  SpanRecord record;
  record.index = static_cast<int>(into.size()) + 1;
  record.gameSeconds = second - span.startSecond;
  const double wall = std::chrono::duration<double>(now - span.startWall).count();
  record.speed = wall > 0 ? record.gameSeconds / wall : 0.0;
  record.frameCostMedianUs = span.frameCosts.PercentileUs(0.5);
  record.frameCostP99Us = span.frameCosts.PercentileUs(0.99);
  record.goodsMax = span.goodsMax;
  record.goodsEnd = span.goodsEnd;
  if (withMemory) record.memory = ReadMemoryUse();
  into.push_back(record);
  span.frameCosts.Clear();
  span.goodsMax = span.goodsEnd = 0;
  span.startSecond = second;
  // The same clock reading ends this span and starts the next, so no wall time falls between them,
  // not even that of reading the memory.
  span.startWall = now;
}

void SimRecorder::AfterFrame(double gameTime, std::int64_t frameNanos) {
  // True in the first frame alone: rowFrames_ returns to 0 only in Row, and by then nextRow_ is
  // past 1.
  if (nextRow_ == 1 && rowFrames_ == 0) {
    // The spans' clocks start with the first frame, not with the loading of the start scene before it.
    const auto began = std::chrono::steady_clock::now() - std::chrono::nanoseconds(frameNanos);
    hour_.startWall = minute_.startWall = began;
  }
  const bool farmUp = view_.game() != nullptr;
  // The percentiles cover frames with a farm up, while the row's average below takes in loading
  // frames too.
  if (farmUp) {
    frameCosts_.Add(frameNanos);
    hour_.frameCosts.Add(frameNanos);
    minute_.frameCosts.Add(frameNanos);
  }
  rowNanos_ += frameNanos;
  ++rowFrames_;
  // At 1/60 s a frame, six frames make a look every 0.1 s. It comes before the rows, so a row
  // written in the same frame has fresh figures.
  if (++frameInWatch_ >= kWatchFrames) {
    frameInWatch_ = 0;
    Watch(gameTime);
  }
  // A row per whole game second; a frame of 1/60 s ends a second within half a frame of it.
  while (gameTime + 1e-6 >= nextRow_) Row(nextRow_++);
}

void SimRecorder::Finish(double gameTime, std::int64_t frames, SimReport& report) {
  // Up to five frames may have passed since the last look; their changes are booked before the
  // figures are copied.
  Watch(gameTime);
  StopListening();
  // The wait still running at the end counts too: a last purchase at 100 s in a run ending at 700
  // s makes it at least 600.
  if (lastPurchase_) report_.longestWaitSeconds = std::max(report_.longestWaitSeconds, gameTime - *lastPurchase_);
  if (farm_ && !farm_->allUnlockedSeconds)
    farm_->longestWaitSeconds = std::max(farm_->longestWaitSeconds, gameTime - farm_->lastPurchaseSeconds);
  report_.gameSeconds = gameTime;
  report_.frames = frames;
  report_.coinsEnd = Coins();
  report_.areasOpenAtEnd = view_.OpenAreaIds();
  report_.upgrades = levels_;
  report_.workers = view_.Workers();
  report_.levelId = GameSaver::Instance().Record().levels.currentLevelID;
  report_.levelsWon = PassedLevels() - passedAtStart_;
  report_.frameCostMedianUs = frameCosts_.PercentileUs(0.5);
  report_.frameCostP99Us = frameCosts_.PercentileUs(0.99);
  // The last hour, when the run did not end on one.
  if (!report_.timeline.empty() && report_.timeline.back().seconds > hour_.startSecond)
    CloseSpan(hour_, report_.hours, report_.timeline.back().seconds, true);

  // The whole report is replaced, so seed, minutes and data folder, filled in beforehand, are kept
  // and put back. Other fields that are the caller's to fill have to be set after this call.
  const SimReport wall = report;
  report = report_;
  report.seed = wall.seed;
  report.minutes = wall.minutes;
  report.dataDir = wall.dataDir;
}

}  // namespace sim
