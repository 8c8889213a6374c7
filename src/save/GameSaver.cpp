#include "save/GameSaver.h"

#include "save/SavePoint.h"

ObjPlayer& GameSaver::Record() {
  Load();
  return *record;
}

void GameSaver::Load() {
  if (m_alreadyLoad) return;
  m_alreadyLoad = true;
  record = SavePoint::Instance().LoadRecord();
  record->Init();
}

void GameSaver::Save() {
  if (!m_alreadyLoad) return;
  // With the key/value store, as one save point (see SavePoint).
  SavePoint::Instance().RequestSave();
}
