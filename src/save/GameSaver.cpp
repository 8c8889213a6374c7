/*
 * Keeps one record tree in memory: Record loads it through GameSaverStorage when first needed, and
 * Save hands that same tree back.
 */
#include "save/GameSaver.h"

#include "save/GameSaverStorage.h"

ObjPlayer& GameSaver::Record() {
  Load();
  return *record;
}

void GameSaver::Load() {
  if (m_alreadyLoad) return;
  m_alreadyLoad = true;
  GameSaverStorage& storage = GameSaverStorage::Instance();
  storage.Init();
  record = storage.Load();
  record->Init();
}

void GameSaver::Save() {
  if (!m_alreadyLoad) return;
  GameSaverStorage::Instance().Save(record.get());
}
