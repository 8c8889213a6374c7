#pragma once
// The game's window: an SDL window with an OpenGL 3.3 core context made current, the GL
// functions loaded, portrait by default and resizable. In a web page it is the page's canvas
// with an OpenGL ES 3.0 (WebGL 2) context, sized by the page.
//
// Start-up failures are exceptions with one line a player can act on: NoDisplayError when
// there is no display to open a window on (the caller then plays headless; never in a page),
// GlError when the display offers no OpenGL 3.3 core (ES 3.0) context.
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace render {

class NoDisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  // A portrait phone's proportions (9:16) at a size that fits common desktop screens.
  int width = 540;
  int height = 960;
  std::string title = "Egg Farm";
  // Shrinks the window, keeping its proportions, when the desktop has less room (the default size
  // on a small laptop screen); a size the player asked for is kept.
  bool fitDesktop = true;
};

class Window {
 public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  // Pixels of the GL framebuffer (larger than the window's size on a high-density screen).
  glm::ivec2 DrawableSize() const;
  // The window's size in the units of mouse and finger positions.
  glm::ivec2 WindowSize() const;
  // The OpenGL version and renderer the context reports, for the start-up line.
  std::string Description() const;
  // The window opens hidden, so that nothing shows before the game's first picture; this shows it.
  void Show();
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace render
