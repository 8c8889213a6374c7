// A slider's fill image shows how far the value goes, however the value was set.
#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "UIFixture.h"
#include "platform/camera/Screen.h"

namespace {

using namespace engine;

class SliderFillTest : public farmtest::UITest {};

TEST_F(SliderFillTest, TheFillImageFollowsTheValueThroughEveryWayOfSettingIt) {
  auto* bar = Widget("Bar", {0.f, 0.f}, {400.f, 40.f});
  bar->AddComponent<Image>();
  auto* fill = Widget("Fill", {0.f, 0.f}, {400.f, 40.f}, &bar->transform())->AddComponent<Image>();
  fill->setType(ImageType::Filled);
  auto* slider = bar->AddComponent<Slider>();
  slider->setRange(0.f, 4.f);
  slider->setValue(1.f);
  slider->setFillImage(fill);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f) << "taken over when attached";

  slider->setValue(3.f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
  slider->SetValueWithoutNotify(2.f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
  slider->setRange(0.f, 8.f);  // the same value, a longer bar
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);

  pointer.Press(Vec2(Screen::width() / 2.f + 200.f, Screen::height() / 2.f));  // the far end
  Frames(1);
  pointer.Release();
  Frames(1);
  EXPECT_FLOAT_EQ(slider->value(), 8.f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.f);
}

}  // namespace
