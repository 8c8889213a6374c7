/*
 * Holds the farmer's two lists, filled by reflection from the tuning file and read by DataMgr
 * through const accessors. Their lengths are independent, and each sets the maximum level of its
 * own quantity.
 */
#pragma once
// The farmer's tuning rows. Row i (from 1) describes level i: its value, and in Cost the price of
// the upgrade from level i to i + 1.
#include <vector>

#include "platform/object/Reflect.h"

class PlayerLevel_MoveSpeed {
 public:
  PlayerLevel_MoveSpeed() = default;
  PlayerLevel_MoveSpeed(int cost, float moveSpeed) : m_cost(cost), m_moveSpeed(moveSpeed) {}
  // Each row class offers Cost under this same name, which lets the one generic lambda in
  // DataMgr::GetCost serve every list.
  int Cost() const { return m_cost; }
  float MoveSpeed() const { return m_moveSpeed; }
  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_cost", m_cost);
    engine::Field(v, "m_moveSpeed", m_moveSpeed);
  }

 private:
  int m_cost = 10;
  float m_moveSpeed = 10.f;
};

class PlayerLevel_Capacity {
 public:
  PlayerLevel_Capacity() = default;
  PlayerLevel_Capacity(int cost, int capacity) : m_cost(cost), m_capacity(capacity) {}
  int Cost() const { return m_cost; }
  int Capacity() const { return m_capacity; }
  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_cost", m_cost);
    engine::Field(v, "m_capacity", m_capacity);
  }

 private:
  int m_cost = 10;
  // A row that gives only m_cost 30 ends up with a capacity of 10.
  int m_capacity = 10;
};

class Upgrade_PlayerLevelData {
 public:
  // Returned by reference, so a lookup copies no rows; the reference is good only while this
  // object lives.
  const std::vector<PlayerLevel_MoveSpeed>& DataList_MoveSpeed() const { return m_moveSpeedDataList; }
  const std::vector<PlayerLevel_Capacity>& DataList_Capacity() const { return m_capacityDataList; }
  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_moveSpeedDataList", m_moveSpeedDataList);
    engine::Field(v, "m_capacityDataList", m_capacityDataList);
  }

 private:
  std::vector<PlayerLevel_MoveSpeed> m_moveSpeedDataList;
  std::vector<PlayerLevel_Capacity> m_capacityDataList;
};
