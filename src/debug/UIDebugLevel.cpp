/*
 * Builds the list in Start: the parent is emptied, then the template is cloned for each row of the
 * level table, and each clone is placed, given its level id and labelled. The current level's name
 * is written first and does not depend on the list.
 */
#include "debug/UIDebugLevel.h"

#include "core/GameLevelManager.h"
#include "data/loader/DICT_LEVEL.h"
#include "debug/UIDebugLevelItem.h"
#include "platform/content/Instantiate.h"
#include "platform/object/GameObject.h"
#include "platform/ui/UIRect.h"
#include "runtime/util/TransformHelper.h"

void UIDebugLevel::Start() {
  if (engine::Text* name = m_curLevelName.get())
    if (const GameLevelManager* levels = GameLevelManager::Instance()) name->setText(levels->GetCurLevelName());
  engine::Transform* parent = m_levelParent.get();
  if (!parent) return;
  // Runs before the template is checked, so without a template the old children still go.
  KV::TransformHelper::DestroyChildren(parent);
  const UIDebugLevelItem* item = m_levelItem.get();
  if (!item) return;
  int index = 0;
  for (const auto& [id, row] : DICT_LEVEL::Para()) {
    UIDebugLevelItem* entry = engine::Instantiate(*item, parent);
    if (!entry) continue;
    entry->gameObject().SetActive(true);
    // Nothing lays the entries out for us: each goes one entry's height (and the spacing) lower.
    if (engine::UIRect* rect = entry->gameObject().GetComponent<engine::UIRect>()) {
      const float step = rect->rect().height + m_itemSpacing;
      // With a height of 60 and a spacing of 12, the entries sit 0, 72 and 144 below the
      // template's place.
      rect->setAnchoredPosition(rect->anchoredPosition() - engine::Vec2(0.f, step * static_cast<float>(index)));
    }
    // Counts only entries really made, so a failed clone leaves no gap in the column.
    ++index;
    entry->m_levelid = id;
    if (engine::Text* text = entry->m_txt.get()) text->setText(row ? row->NAME.value_or("") : std::string());
  }
}

void UIDebugLevel::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_levelParent", m_levelParent);
  engine::Field(v, "m_levelItem", m_levelItem);
  engine::Field(v, "m_curLevelName", m_curLevelName);
  engine::Field(v, "m_itemSpacing", m_itemSpacing);
}
