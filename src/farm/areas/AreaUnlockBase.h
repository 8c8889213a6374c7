#pragma once
// The base of every area that starts locked or unlocked (racks, rack groups, feed machines, trucks,
// upgrade stations). A locked area shows its price plate; while the farmer stands on it coins flow
// from the purse into the area, a fixed step per frame, until the price is paid and the area unlocks.
// The unlock state and the remaining price are saved per area under "{m_unlockID},UnlockState" and
// "{m_unlockID},UnlockRemainPrice" at every loss of focus and at quit.
//
// Each frame the base pays (UpdateUnlockPay) and then runs the subclass's OnUpdate.
//
// The plate shows the payment (the plate's own parts, found below the price label's object): its
// "Fill" grows from the plate's near edge with the part of the price paid, and while coins go in,
// the coins below "PayCoins" fly one after another from the farmer onto the plate. A plate
// without those parts pays the same, showing only its price.
// Properties follow the farm's convention (src/farm/README.md): IsUnlock() reads the flag, which
// only this class sets.
#include <array>
#include <cstdint>
#include <functional>

#include "farm/areas/TriggerCallBack.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "save/ISaveWriter.h"

namespace engine {
class Animator;
class ParticleEffect;
class WorldText;
}  // namespace engine
class AreaItem;
class Player;

class AreaUnlockBase : public engine::Component, public ISaveWriter {
 public:
  using UnlockCallBack = std::function<void()>;

  // Editor-set.
  bool m_isInitUnlock = true;  // unlocked in a new game; after a load, the saved state
  float m_unlockPayTime = 3.f;  // seconds paying the whole price takes when the purse suffices
  std::int32_t m_unlockPrice = 100;
  std::int32_t m_unlockID = 0;  // the save identity; unique among the scene's areas
  bool m_usePushPlayer = false;  // after unlocking, put the farmer at m_pushTra
  engine::Ref<engine::Transform> m_pushTra;
  engine::Ref<engine::GameObject> m_lockObj;    // active while locked
  engine::Ref<engine::GameObject> m_unlockObj;  // active once unlocked
  engine::Ref<engine::Animator> m_unlockPriceAnim;  // optional: "State" 1 while paying, else 0
  engine::Ref<engine::WorldText> m_remainPriceTx;   // optional: the remaining price on the plate
  engine::Ref<engine::ParticleEffect> m_unlockFx;   // optional: played once on unlocking

 private:
  bool m_isUnlock = false;  // IsUnlock
  bool m_isStateLoaded = false;  // InitUnlockState ran: the state is the area's own

 public:
  std::int32_t m_nowRemainPrice = 100;  // 0 once unlocked
  std::int32_t m_singleUnlockPay = 1;   // coins per frame while paying, at least 1
  bool m_isPay = false;                 // the farmer stands on the plate and paying runs

  bool IsUnlock() const { return m_isUnlock; }

  // Loads the saved state and shows it; a locked area computes its per-frame step and shows its
  // price, an unlocked one runs `unlockCallBack` (when given).
  virtual void InitUnlockState(UnlockCallBack unlockCallBack);
  // Makes the area unlocked now; overrides run this first.
  virtual void SetUnlock();
  // The subclass's per-frame work, after paying.
  virtual void OnUpdate() {}

  // Starts or stops paying, with the plate's animator.
  void SetUnlockPay(bool isPay);
  void SetUnlockPriceAnim(bool isPay);
  // One frame of paying: the smallest of the step, the remaining price and the purse.
  void UpdateUnlockPay();
  void SetShowTx(bool isShow);
  // The remaining price as a plain decimal, and the plate's fill.
  void UpdatePriceTx();
  // The part of the price paid so far, 0..1.
  float PaidShare() const;
  // The coins flying onto the plate now.
  int PayCoinsInFlight() const;
  // Puts the farmer at the x and z of m_pushTra, keeping his height.
  void PushPlayerOut();
  // Loading falls back to the new-game values (m_isInitUnlock, the full price) for a key the store
  // lacks (a store written before the area existed) and writes them. An area whose state was never
  // loaded (it was not started) saves nothing, so it cannot overwrite its saved state.
  void SaveOrLoad(bool isSave);

  // The seconds one frame is meant to last: 1 / the target frame rate, or the fixed step when no
  // rate is set. The per-frame step is computed from it, not from the frame that happens to be
  // running at load (a long first frame would make paying take a few frames, a zero one minutes).
  static float NominalFrameTime();
  // The per-frame step for a price and pay time at frame time `frameTime`: the price divided by
  // the number of frames the pay time lasts, truncated, at least 1 (also for a pay time of 0).
  static std::int32_t ComputeSingleUnlockPay(std::int32_t unlockPrice, float unlockPayTime, float frameTime);

  // For the working zones (pick, put, box and panel zones): `handler` acts only while this area
  // is unlocked, so a locked area's zones do nothing whatever the scene shows.
  TriggerCallBack::TriggerFn WhenUnlocked(TriggerCallBack::TriggerFn handler);
  // `handler` acts only for the farmer's collider (tag "Player").
  static TriggerCallBack::TriggerFn ForPlayer(TriggerCallBack::TriggerFn handler);
  static bool IsPlayer(const engine::Collider& other);

  // The goods factory of the area manager above this area (every area lies below its manager),
  // or, for an area below none, the scene's (GameMgr's area manager). nullptr when there is none.
  AreaItem* GetAreaItem() const;
  // The farmer of the scene, or nullptr.
  static Player* GetPlayer();

  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  // Every save point carries the unlock state as it is.
  void WriteSavePoint() override { SaveOrLoad(true); }
  void reflect(engine::FieldVisitor& v) override;

 protected:
  // The plate's trigger handlers for areas that pay only for the farmer ("Player").
  void OnUnlockPlayerEnter(engine::Collider& other);
  void OnUnlockPlayerExit(engine::Collider& other);

 private:
  struct PayCoin {
    engine::Ref<engine::Transform> coin;
    engine::Vec3 from{0.f};
    float time = -1.f;  // seconds into its flight; below 0 when it is not flying
  };
  static constexpr std::size_t kPayCoins = 4;
  static constexpr float kPayCoinInterval = 0.1f;  // one coin leaves the farmer this often
  static constexpr float kPayCoinFlight = 0.35f;
  static constexpr float kPayCoinArc = 1.2f;  // how high above the straight line a coin rises

  void FindPlateView();
  void UpdatePlateFill();
  // Sends the next coin while paying and moves the ones in flight.
  void UpdatePayCoins(bool paidThisFrame);

  engine::Ref<engine::Transform> m_plateFill;
  float m_plateFillHalfDepth = 0.f;
  std::array<PayCoin, kPayCoins> m_payCoins{};
  std::size_t m_nextPayCoin = 0;
  float m_payCoinTimer = 0.f;
  int m_payCoinsFlying = 0;
};
