/*
 * Opens and closes the settings panel and pauses the game in between through the time scale. Open
 * copies the current switch states into the toggles and remembers the running scale; Close hides
 * the panel and lets Resume undo the pause. A toggle change goes straight to its switch, and the
 * session note follows the result.
 */
#include "core/ui/UISettings.h"

#include "core/ui/UIBind.h"
#include "feedback/AudioSwitches.h"
#include "feedback/StoredSwitch.h"
#include "feedback/VibrateHelper.h"
#include "platform/loop/Time.h"

void UISettings::Open() {
  // A second Open would remember the paused scale, 0, and lose the real one.
  if (m_open) return;
  m_open = true;
  // Set without notifying, so that filling in the toggles does not run the change handlers.
  if (engine::Toggle* t = m_soundTog.get()) t->SetIsOnWithoutNotify(AudioSwitches::Get().soundOn());
  if (engine::Toggle* t = m_musicTog.get()) t->SetIsOnWithoutNotify(AudioSwitches::Get().musicOn());
  if (engine::Toggle* t = m_vibrateTog.get()) t->SetIsOnWithoutNotify(KV::VibrateHelper::IsVibrateOn());
  NoteStored(StoredSwitch::Storable());
  Show();
  m_scaleBefore = engine::Time::timeScale();
  engine::Time::setTimeScale(0.f);
}

void UISettings::Close() {
  if (!m_open) return;
  Hide();
  Resume();
}

// A scale of 0.5 before Open comes back as 0.5, while 0 comes back as 1. After Close has run this,
// the call from OnDestroy does nothing.
void UISettings::Resume() {
  if (!m_open) return;
  m_open = false;
  // Something else may have changed the scale meanwhile; only the pause is undone.
  if (engine::Time::timeScale() == 0.f) engine::Time::setTimeScale(m_scaleBefore > 0.f ? m_scaleBefore : 1.f);
}

void UISettings::NoteStored(bool stored) {
  if (engine::GameObject* note = m_sessionNote.get()) note->SetActive(!stored);
}

void UISettings::OnSoundChanged(bool isOn) { NoteStored(AudioSwitches::Get().SetSoundOn(isOn)); }

void UISettings::OnMusicChanged(bool isOn) { NoteStored(AudioSwitches::Get().SetMusicOn(isOn)); }

void UISettings::OnVibrateChanged(bool isOn) {
  KV::VibrateHelper::IsVibrateOn(isOn);
  NoteStored(StoredSwitch::Storable());
}

void UISettings::Start() {
  UIBind::Click(m_openBtn.get(), this, &UISettings::Open);
  UIBind::Click(m_closeBtn.get(), this, &UISettings::Close);
  UIBind::Changed(m_soundTog.get(), this, &UISettings::OnSoundChanged);
  UIBind::Changed(m_musicTog.get(), this, &UISettings::OnMusicChanged);
  UIBind::Changed(m_vibrateTog.get(), this, &UISettings::OnVibrateChanged);
  NoteStored(true);
}

// A UI scene unloaded with the panel open must not leave the game paused.
void UISettings::OnDestroy() { Resume(); }

void UISettings::reflect(engine::FieldVisitor& v) {
  UIBasePanel::reflect(v);
  engine::Field(v, "m_openBtn", m_openBtn);
  engine::Field(v, "m_closeBtn", m_closeBtn);
  engine::Field(v, "m_soundTog", m_soundTog);
  engine::Field(v, "m_musicTog", m_musicTog);
  engine::Field(v, "m_vibrateTog", m_vibrateTog);
  engine::Field(v, "m_sessionNote", m_sessionNote);
}
