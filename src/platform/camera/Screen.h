#pragma once
// The size of the screen (the window or the phone display) in pixels.
// Headless worlds start at 1080 x 1920, a portrait phone; the desktop driver sets the window's size.
// Screen coordinates have their origin at the bottom-left corner, x to the right and y up.
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int width();
  static int height();
  // Sizes below one pixel are raised to one: the conversions divide by them.
  static void SetSize(int width, int height);
};

}  // namespace engine
