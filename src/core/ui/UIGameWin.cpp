/*
 * Fills and runs the panel shown on Game_Win. At each showing, OnLastLevel decides which pair of
 * texts it gets, and the button calls the level manager's UnlockLevel either way.
 */
#include "core/ui/UIGameWin.h"

#include "core/GameLevelManager.h"
#include "core/ui/UIBind.h"
#include "data/loader/DICT_LEVEL.h"
#include "platform/object/GameObject.h"

void UIGameWin::NextLevel() {
  if (GameLevelManager* levels = GameLevelManager::Instance()) levels->UnlockLevel();
}

bool UIGameWin::OnLastLevel() {
  const GameLevelManager* levels = GameLevelManager::Instance();
  const LEVEL_DATA* level = levels ? levels->m_currentLevel : nullptr;
  if (!level) return false;
  // A nonzero NEXT_ID without a row in the LEVEL table counts as the end too, just like 0.
  return level->NEXT_ID == 0 || !DICT_LEVEL::Para().Find(level->NEXT_ID);
}

void UIGameWin::OnShowed(IEvent* /*evt*/) {
  const bool last = OnLastLevel();
  if (engine::Text* body = m_bodyTxt.get()) body->setText(last ? kAllDoneText : kNextFarmText);
  // The label is looked up below the button at each showing; a missing button or label is skipped.
  if (engine::Button* next = m_nextBtn.get())
    if (engine::Text* label = next->gameObject().GetComponentInChildren<engine::Text>()) label->setText(last ? kAgainText : kNextText);
}

void UIGameWin::Start() {
  HideOn(EEventType::Game_Prepare);
  HideOn(EEventType::Game_Playing);
  ShowOn(EEventType::Game_Win);
  HideOn(EEventType::Game_Lose);
  UIBind::Click(m_nextBtn.get(), this, &UIGameWin::NextLevel);
}

void UIGameWin::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_nextBtn", m_nextBtn);
  engine::Field(v, "m_bodyTxt", m_bodyTxt);
}
