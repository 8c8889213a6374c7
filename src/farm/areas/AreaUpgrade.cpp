/*
 * Starts whichever of the two stations the scene sets; an unset one is skipped, so either may be
 * missing.
 */
#include "farm/areas/AreaUpgrade.h"

void AreaUpgrade::Init() {
  if (AreaUpgrade_Unlock* chicken = m_chickenUpgrade.get()) chicken->Init();
  if (AreaUpgrade_Unlock* worker = m_workerUpgrade.get()) worker->Init();
}

void AreaUpgrade::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_chickenUpgrade", m_chickenUpgrade);
  engine::Field(v, "m_workerUpgrade", m_workerUpgrade);
}
