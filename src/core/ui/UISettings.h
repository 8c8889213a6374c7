#pragma once
// The settings panel, opened by the HUD's settings button: sound, music and vibration switches.
// The game pauses while it is open (the time scale is 0: the farm, routines, tweens and timers
// stand still; the panel itself answers taps). The switches are stored settings and come back at
// the next run; when the settings file cannot be read the panel says that a choice holds for this
// session only.
#include "core/ui/UIBasePanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

class UISettings : public UIBasePanel {
 public:
  engine::Ref<engine::Button> m_openBtn;  // on the HUD, outside the panel's root
  engine::Ref<engine::Button> m_closeBtn;
  engine::Ref<engine::Toggle> m_soundTog;
  engine::Ref<engine::Toggle> m_musicTog;
  engine::Ref<engine::Toggle> m_vibrateTog;
  engine::Ref<engine::GameObject> m_sessionNote;  // shown when choices cannot be stored

  std::string TypeName() const override { return "UISettings"; }

  void Open();
  void Close();
  bool IsOpen() const { return m_open; }

  void OnSoundChanged(bool isOn);
  void OnMusicChanged(bool isOn);
  void OnVibrateChanged(bool isOn);

  void Start() override;
  void OnDestroy() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  void Resume();
  void NoteStored(bool stored);

  bool m_open = false;
  float m_scaleBefore = 1.f;
};
