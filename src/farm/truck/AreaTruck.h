#pragma once
// A truck sells egg boxes. The farmer in its box zone (m_eggBoxTCB, "Player" only) hands over the
// boxes he carries; each lands on the loading spot, and each frame the truck swallows the box that
// landed last (it flies in while shrinking to nothing) and then throws out one coin per egg the box
// held, valued at that egg's money price.
#include <cstdint>
#include <vector>

#include "actors/player/ICarrierTruck.h"
#include "farm/areas/AreaUnlockBase.h"
#include "farm/areas/TriggerCallBack.h"
#include "farm/truck/SplashMoneyDataNew.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"

namespace engine {
class Animator;
}
class Box;
class EggMoney;
class MoneyRotate;

class AreaTruck : public AreaUnlockBase, public ICarrierTruck {
 public:
  static constexpr std::int32_t kDefaultMaxMoneyCount = 60;
  // Logged when the content lets a truck throw no coin (m_maxMoneyCount below 1).
  static constexpr const char* kBadMaxMoneyCountMessage = "AreaTruck.m_maxMoneyCount must be at least 1: using 60";

  engine::Ref<engine::Transform> m_createMoneyTra;  // editor-set: the coin outlet
  SplashMoneyDataNew splashMoneyDataNew;            // editor-set: the coin throw
  engine::Ref<engine::Transform> m_createBoxTra;    // editor-set: base of the loading spot
  engine::Ref<engine::Transform> m_flyIntoTra;      // editor-set: where a box flies in and vanishes
  float m_flyMoneyInteval = 0.f;  // editor-set: seconds between the coins of one box
  float m_boxThickness = 0.5f;    // editor-set: height of one box on the loading spot
  engine::Ref<TriggerCallBack> m_unlockTCB;
  engine::Ref<TriggerCallBack> m_eggBoxTCB;
  engine::Ref<engine::Animator> m_swellAniCon;  // editor-set: trigger "Do" swells the truck
  // Editor-set: the most coins out of this truck and not yet collected. Once they reach it the
  // truck swallows no box, and the farmer hands it none, until the farmer collects some.
  std::int32_t m_maxMoneyCount = kDefaultMaxMoneyCount;
  std::int32_t m_nowBoxCount = 0;               // boxes on their way to the spot or lying there
  std::vector<engine::Ref<Box>> m_boxList;      // landed boxes waiting to be swallowed
  // Coins owed by swallowed boxes or lying out, until each is collected (back in its pool).
  std::int32_t m_nowMoneyCount = 0;
  // Seconds a thrown coin may take to reach the floor; one still off it then came to rest out of
  // the farmer's reach (on top of the truck) and is put on the ground below the coin outlet.
  static constexpr double kMoneyLandTime = 3.0;
  // Coins thrown and not yet on the floor, in throw order (from m_thrownMoneyHead on).
  struct ThrownMoney {
    engine::Ref<EggMoney> coin;
    engine::Ref<MoneyRotate> spin;
    std::uint32_t throwId = 0;
    double landBy = 0.0;
  };
  std::vector<ThrownMoney> m_thrownMoneyList;
  std::size_t m_thrownMoneyHead = 0;

  std::string TypeName() const override { return "AreaTruck"; }

  std::int32_t NowBoxCount() const override { return m_nowBoxCount; }
  // Its coins out reached m_maxMoneyCount: it waits for the farmer to collect them.
  bool IsMoneyFull() const override { return m_nowMoneyCount >= m_maxMoneyCount; }
  // Raised by the farmer's carrying before it asks GetBoxPosition.
  void NowBoxCount(std::int32_t value) override { m_nowBoxCount = value; }
  engine::Component* AsComponent() override { return this; }

  // The trigger handlers, then InitUnlockState with a callback that does nothing.
  void Init();
  void InitTrigger();
  // m_createBoxTra raised by m_boxThickness x NowBoxCount along the world's up axis.
  engine::Vec3 GetBoxPosition() const override;
  // A handed-over box has landed.
  void AddBox(Box* box) override;
  // Swallows the box that landed last, if any.
  void ConsumeBox();
  // One coin after `delay`. The price is taken when the box is swallowed, since the box is back in
  // its pool (and may be filled again) before its last coin leaves.
  engine::Routine GiveMoney2(float delay, bool useBoxPrice, std::int32_t eggPrice);
  void SwellTruck();
  // Puts the coins that did not reach the floor in time on the ground below the outlet.
  void SettleStrayMoney();

  void OnUpdate() override;
  void reflect(engine::FieldVisitor& v) override;
};
