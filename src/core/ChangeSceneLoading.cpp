/*
 * Moves the loading state on by at most one step per Update, so code that calls StartIn or
 * StartOut must read State() on later frames to learn that the screen has finished.
 */
#include "core/ChangeSceneLoading.h"

void ChangeSceneLoading::Awake() { SetSliderValue(0.f); }

void ChangeSceneLoading::SetSliderValue(float v) {
  if (engine::Slider* slider = m_loadSlider.get()) slider->setValue(v);
}

void ChangeSceneLoading::Update() {
  switch (m_loadingSceneState) {
    case ELoadingSceneState::StartIn: m_loadingSceneState = ELoadingSceneState::InFinish; break;
    case ELoadingSceneState::InFinish: m_loadingSceneState = ELoadingSceneState::Stay; break;
    case ELoadingSceneState::StartOut: {
      const engine::Slider* slider = m_loadSlider.get();
      // A missing slider counts as full, since nothing could ever fill it and StartOut would
      // otherwise never end.
      if (!slider || slider->value() >= 1.f) m_loadingSceneState = ELoadingSceneState::OutFinish;
      break;
    }
    default: break;
  }
}

void ChangeSceneLoading::reflect(engine::FieldVisitor& v) {
  Field(v, "m_loadSlider", m_loadSlider);
  Field(v, "m_loadingSceneState", m_loadingSceneState);
}
