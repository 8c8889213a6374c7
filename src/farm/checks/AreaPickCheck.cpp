// A feed machine makes feed only onto store places and only on its animator's events: without
// either it would stand there and never make a sack.
#include "farm/feed_machine/AreaPick.h"
#include "platform/content/ContentCheck.h"

void AreaPick::Validate(engine::ContentCheck& check) {
  if (m_feedTraList.empty()) check.Fail("m_feedTraList", "a feed machine needs at least one store place for its feed");
  if (m_maxCapacity < 1) check.Fail("m_maxCapacity", "a feed machine's store holds at least one feed");
  if (!m_machineAnim) check.Fail("m_machineAnim", "the machine makes a feed on each \"CreateAnimEnd\" of this animator");
}
