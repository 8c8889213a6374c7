#pragma once
// The UI module's component types under their content names. Any registry with
// `Register<T>(name)` (the content ComponentRegistry) takes them; header only, so registering
// needs no link to the content loader.
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIRect.h"

namespace engine {

template <class Registry>
void RegisterUIComponents(Registry& registry) {
  registry.template Register<Canvas>("Canvas");
  registry.template Register<CanvasScaler>("CanvasScaler");
  registry.template Register<UIRect>("UIRect");
  registry.template Register<Text>("Text");
  registry.template Register<Image>("Image");
  registry.template Register<Button>("Button");
  registry.template Register<Toggle>("Toggle");
  registry.template Register<Slider>("Slider");
  registry.template Register<EventSystem>("EventSystem");
}

}  // namespace engine
