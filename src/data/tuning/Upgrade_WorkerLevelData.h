/*
 * Holds the workers' three lists, filled by reflection from the tuning file and read by DataMgr
 * through const accessors. Each list is as long as its quantity has levels, and the lists need not
 * match in length.
 */
#pragma once
// The workers' tuning rows. Row i (from 1) describes level i: its value, and in Cost the price of
// the upgrade from level i to i + 1.
#include <vector>

#include "platform/object/Reflect.h"

class WorkerLevel_Number {
 public:
  WorkerLevel_Number() = default;
  // Both parameters are ints, so swapped arguments would compile; the cost comes first, as in the
  // other row classes.
  WorkerLevel_Number(int cost, int number) : m_cost(cost), m_number(number) {}
  int Cost() const { return m_cost; }
  int Number() const { return m_number; }
  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_cost", m_cost);
    engine::Field(v, "m_number", m_number);
  }

 private:
  int m_cost = 10;
  // Unlike ChickenLevel_Number, which starts at 1, a row that omits m_number stands for zero
  // workers.
  int m_number = 0;
};

class WorkerLevel_MoveSpeed {
 public:
  WorkerLevel_MoveSpeed() = default;
  WorkerLevel_MoveSpeed(int cost, float moveSpeed) : m_cost(cost), m_moveSpeed(moveSpeed) {}
  int Cost() const { return m_cost; }
  // DataMgr::GetLevel stores this result directly in a LevelValue, so the return type decides that
  // the float alternative is held.
  float MoveSpeed() const { return m_moveSpeed; }
  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_cost", m_cost);
    engine::Field(v, "m_moveSpeed", m_moveSpeed);
  }

 private:
  int m_cost = 10;
  float m_moveSpeed = 10.f;
};

class WorkerLevel_Capacity {
 public:
  WorkerLevel_Capacity() = default;
  WorkerLevel_Capacity(int cost, int capacity) : m_cost(cost), m_capacity(capacity) {}
  int Cost() const { return m_cost; }
  int Capacity() const { return m_capacity; }
  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_cost", m_cost);
    engine::Field(v, "m_capacity", m_capacity);
  }

 private:
  int m_cost = 10;
  int m_capacity = 10;
};

class Upgrade_WorkerLevelData {
 public:
  const std::vector<WorkerLevel_Number>& DataList_Number() const { return m_numberDatalist; }
  const std::vector<WorkerLevel_MoveSpeed>& DataList_MoveSpeed() const { return m_moveSpeedDataList; }
  const std::vector<WorkerLevel_Capacity>& DataList_Capacity() const { return m_capacityDataList; }
  void reflect(engine::FieldVisitor& v) {
    // This key is spelled with a lower-case l, unlike its two neighbours. The tuning file and the
    // message in ReadUpgradeTuning use the same spelling, so all three have to change together.
    engine::Field(v, "m_numberDatalist", m_numberDatalist);
    engine::Field(v, "m_moveSpeedDataList", m_moveSpeedDataList);
    engine::Field(v, "m_capacityDataList", m_capacityDataList);
  }

 private:
  std::vector<WorkerLevel_Number> m_numberDatalist;
  std::vector<WorkerLevel_MoveSpeed> m_moveSpeedDataList;
  std::vector<WorkerLevel_Capacity> m_capacityDataList;
};
