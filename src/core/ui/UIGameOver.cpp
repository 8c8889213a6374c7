/*
 * Init, called from UIMgr::InitCtrl, deactivates the object that carries the component, not a
 * separate root.
 */
#include "core/ui/UIGameOver.h"

#include "platform/object/GameObject.h"

void UIGameOver::Init() { gameObject().SetActive(false); }
