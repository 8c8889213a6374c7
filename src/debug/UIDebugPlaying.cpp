/*
 * Binds the debug buttons and toggles to handlers that count the press first and then act.
 * Managers and the stick are looked up at each press, not kept, so a press made while one is
 * absent is counted but changes nothing. No handler keeps state of its own: what a press does
 * follows from the toggle value passed in or, for the screen frame, from each camera's present
 * viewport.
 */
#include "debug/UIDebugPlaying.h"

#include "actors/player/JoyStick.h"
#include "core/GameController.h"
#include "core/ui/UIBind.h"
#include "data/loader/GameConsts.h"
#include "debug/DeveloperControls.h"
#include "debug/LetterboxViewport.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/scene/SceneManager.h"
#include "runtime/events/EventManager.h"
#include "runtime/events/GameEvent.h"
#include "save/GameSaver.h"

namespace {

// The stick, also while it is switched off (its object inactive).
JoyStick* FindJoyStick() { return engine::SceneManager::Get().FindObjectOfType<JoyStick>(true); }

}  // namespace

void UIDebugPlaying::OnGameWin() {
  DeveloperControls::Pressed();
  if (GameController* game = GameController::Instance()) game->ChangeState(EGameState::GameWin);
}

void UIDebugPlaying::OnGameLose() {
  DeveloperControls::Pressed();
  if (GameController* game = GameController::Instance()) game->ChangeState(EGameState::GameLose);
}

// A bag without the coin item gets nothing, since no item is made here.
void UIDebugPlaying::OnAddCoin() {
  DeveloperControls::Pressed();
  if (ObjItem* coin = GameSaver::Instance().Record().bag.GetItem(GameConsts::Coin)) coin->Add(kAddCoin);
}

void UIDebugPlaying::OnShowInfo(bool isOn) {
  DeveloperControls::Pressed();
  if (EventManager* events = EventManager::Instance()) events->TriggerEvent(GameEvent(EEventType::Debug_Info, isOn));
}

void UIDebugPlaying::OnScreenScaleChanged(bool /*isOn*/) {
  DeveloperControls::Pressed();
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  // Each camera is judged by its own viewport, so cameras in different states swap rather than
  // align. With the 4 : 5 default on a 1920 x 1080 screen, Fit gives a width of 0.45 starting at x
  // = 0.275. The frame uses the screen size at this press.
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (LetterboxViewport::IsFullScreen(camera->rect())) {
      camera->setRect(LetterboxViewport::Fit(m_screenW, m_screenH, width, height));
    } else {
      camera->setRect(LetterboxViewport::kFullScreen);
    }
  }
}

void UIDebugPlaying::OnJoyStickChanged(bool isOn) {
  DeveloperControls::Pressed();
  JoyStick* stick = FindJoyStick();
  if (!stick) return;
  if (isOn) {
    stick->gameObject().SetActive(true);
    stick->Register();
  } else {
    // Undoes the switching on in reverse order: the stick is detached while its object is still
    // active.
    stick->Cancel();
    stick->gameObject().SetActive(false);
  }
}

void UIDebugPlaying::Start() {
  UIBind::Click(m_winBtn.get(), this, &UIDebugPlaying::OnGameWin);
  UIBind::Click(m_loseBtn.get(), this, &UIDebugPlaying::OnGameLose);
  UIBind::Click(m_addCoinBtn.get(), this, &UIDebugPlaying::OnAddCoin);
  UIBind::Changed(m_showInfoTog.get(), this, &UIDebugPlaying::OnShowInfo);
  UIBind::Changed(m_screenScaleTog.get(), this, &UIDebugPlaying::OnScreenScaleChanged);
  UIBind::Changed(m_joystickTog.get(), this, &UIDebugPlaying::OnJoyStickChanged);
  // The listener is bound by now, so the toggle is set without notifying; otherwise opening the
  // panel would count a press and switch the stick. A missing stick shows as off.
  if (engine::Toggle* toggle = m_joystickTog.get()) {
    const JoyStick* stick = FindJoyStick();
    toggle->SetIsOnWithoutNotify(stick && stick->Initialized());
  }
}

void UIDebugPlaying::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_winBtn", m_winBtn);
  engine::Field(v, "m_loseBtn", m_loseBtn);
  engine::Field(v, "m_addCoinBtn", m_addCoinBtn);
  engine::Field(v, "m_showInfoTog", m_showInfoTog);
  engine::Field(v, "m_screenScaleTog", m_screenScaleTog);
  engine::Field(v, "m_joystickTog", m_joystickTog);
  engine::Field(v, "m_screenW", m_screenW);
  engine::Field(v, "m_screenH", m_screenH);
}
