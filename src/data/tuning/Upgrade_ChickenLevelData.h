/*
 * Holds the three chicken lists as value classes that reflection fills and const accessors expose.
 * A field reader enters through Upgrade_ChickenLevelData::reflect, and DataMgr later picks rows by
 * level. The lists are independent, so each quantity can have its own number of levels.
 */
#pragma once
// The chickens' tuning rows. Row i (from 1) describes level i: its value, and in Cost the price of
// the upgrade from level i to i + 1.
#include <vector>

#include "platform/object/Reflect.h"

class ChickenLevel_CreateEggTime {
 public:
  ChickenLevel_CreateEggTime() = default;
  ChickenLevel_CreateEggTime(int cost, float time) : m_cost(cost), m_time(time) {}
  int Cost() const { return m_cost; }
  float CreateTime() const { return m_time; }
  void reflect(engine::FieldVisitor& v) {
    // The quoted names are the keys of the tuning file, so changing one means changing the files
    // as well.
    engine::Field(v, "m_cost", m_cost);
    engine::Field(v, "m_time", m_time);
  }

 private:
  int m_cost = 10;
  // Stands when a row omits the key: a row with only m_cost 20 gets a time of 10.
  float m_time = 10.f;
};

class ChickenLevel_Number {
 public:
  ChickenLevel_Number() = default;
  ChickenLevel_Number(int cost, int number) : m_cost(cost), m_number(number) {}
  int Cost() const { return m_cost; }
  int Number() const { return m_number; }
  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_cost", m_cost);
    engine::Field(v, "m_number", m_number);
  }

 private:
  int m_cost = 10;
  int m_number = 1;
};

// Carries a price but no value. The rows still matter by their count, which DataMgr::GetMaxLevel
// returns as the highest level.
class ChickenLevel_Type {
 public:
  ChickenLevel_Type() = default;
  // Being explicit, it keeps a bare int from turning into a row unnoticed.
  explicit ChickenLevel_Type(int cost) : m_cost(cost) {}
  int Cost() const { return m_cost; }
  void reflect(engine::FieldVisitor& v) { engine::Field(v, "m_cost", m_cost); }

 private:
  int m_cost = 10;
};

class Upgrade_ChickenLevelData {
 public:
  const std::vector<ChickenLevel_CreateEggTime>& DataList_CreateEggTime() const { return m_timeDataList; }
  const std::vector<ChickenLevel_Number>& DataList_Number() const { return m_numberDataList; }
  const std::vector<ChickenLevel_Type>& DataList_Type() const { return m_typeDataList; }
  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "m_timeDataList", m_timeDataList);
    engine::Field(v, "m_numberDataList", m_numberDataList);
    engine::Field(v, "m_typeDataList", m_typeDataList);
  }

 private:
  std::vector<ChickenLevel_CreateEggTime> m_timeDataList;
  std::vector<ChickenLevel_Number> m_numberDataList;
  std::vector<ChickenLevel_Type> m_typeDataList;
};
