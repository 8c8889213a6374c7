#pragma once
// An egg: a pooled egg that rides a rack's conveyor into a box, and the egg display in each slot of a
// box. It shows the model of its level and carries that level's coin count and money price.
#include <cstdint>
#include <functional>
#include <vector>

#include "goods/EggBaseData.h"
#include "platform/math/Math.h"
#include "platform/object/Component.h"
#include "runtime/pool/IPoolObj.h"

class EggBase : public engine::Component, public IPoolObj {
 public:
  using MoveCallBack = std::function<void()>;

  std::vector<EggBaseData> m_eggDataList;  // editor-set, one entry per level
  bool m_isUseEggMoneyPrice = false;       // editor-set
  float m_conveyorMoveTime = 2.f;          // seconds along the conveyor

 private:
  std::int32_t m_eggLevel = 0;            // EggLevel
  std::int32_t m_craeteMoneyNumber = 0;   // CraeteMoneyNumber
  std::int32_t m_createMoenyPrice = 0;    // CreateMoenyPrice

 public:
  std::string TypeName() const override { return "EggBase"; }

  bool IsUseEggMoneyPrice() const { return m_isUseEggMoneyPrice; }
  std::int32_t EggLevel() const { return m_eggLevel; }
  void EggLevel(std::int32_t value) { m_eggLevel = value; }
  std::int32_t CraeteMoneyNumber() const { return m_craeteMoneyNumber; }
  void CraeteMoneyNumber(std::int32_t value) { m_craeteMoneyNumber = value; }
  std::int32_t CreateMoenyPrice() const { return m_createMoenyPrice; }
  void CreateMoenyPrice(std::int32_t value) { m_createMoenyPrice = value; }

  // IPoolObj: every level model hidden.
  void Init() override;
  void SetReset() override;

  // Shows the model of `level` (hiding the others) and takes its coin count and price. A level
  // without an entry hides every model and keeps the numbers. EggLevel is not touched.
  void SetLevelShow(int level);
  // Through the world points along straight segments over m_conveyorMoveTime, then `callBack`.
  void SetMove(const std::vector<engine::Vec3>& points, MoveCallBack callBack = {});

  void reflect(engine::FieldVisitor& v) override;
};
