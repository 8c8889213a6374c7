// The farm cannot start without its tuning rows; reading them while the scene loads refuses the
// scene as a whole instead of leaving it half started when DataMgr::Init finds the file bad.
#include "data/tuning/DataMgr.h"
#include "data/tuning/UpgradeTuningFile.h"
#include "platform/content/ContentCheck.h"

void DataMgr::Validate(engine::ContentCheck& check) {
  Upgrade_ChickenLevelData chicken;
  Upgrade_WorkerLevelData worker;
  Upgrade_PlayerLevelData player;
  try {
    ReadUpgradeTuning(m_tuningFile, chicken, worker, player);
  } catch (const std::exception& e) {
    check.Fail("m_tuningFile", e.what());
  }
}
