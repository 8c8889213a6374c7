#include <gtest/gtest.h>

#include "runtime/events/EEventType.h"
#include "runtime/events/EEventWaiterState.h"
#include "runtime/events/EventName.h"
#include "runtime/util/Format.h"

namespace {

// Log lines name the events; a value printed as a number would be a silent regression.
TEST(EventEnumNames, PrintByNameThroughTheFormatter) {
  EXPECT_EQ(KV::Format("{0}|{1}", EventName::ShowUpgradeChickenUI, EventName::CallWorkerPick),
            "ShowUpgradeChickenUI|CallWorkerPick");
  EXPECT_EQ(KV::Format("{0}|{1}", EEventType::Debug_Info, EEventType::Logic_ReduceItem), "Debug_Info|Logic_ReduceItem");
  EXPECT_EQ(KV::Format("{0}|{1}", EEventWaiterState::Waiting, EEventWaiterState::OutOfTime), "Waiting|OutOfTime");
  EXPECT_EQ(static_cast<int>(EEventType::Logic_ReduceItem), 7);
  EXPECT_EQ(static_cast<int>(EventName::CallWorkerPick), 4);
}

}  // namespace
