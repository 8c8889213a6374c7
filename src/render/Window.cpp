#include "render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "render/gl/GlHeader.h"
#include "render/gl/GlProgram.h"

namespace render {

namespace {

[[maybe_unused]] bool HasEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// The context the renderer is written for: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL 2)
// in a page.
#if FARM_GL_ES
constexpr int kMajor = 3, kMinor = 0;
constexpr const char* kNoContext = "OpenGL ES 3.0 (WebGL 2) is not available";
#else
constexpr int kMajor = 3, kMinor = 3;
constexpr const char* kNoContext = "OpenGL 3.3 core is not available";
#endif

std::string SdlError() {
  const char* error = SDL_GetError();
  return error && *error ? error : "no reason given";
}

}  // namespace

Window::Window(const WindowOptions& options) {
  // Touches reach the game as touches; SDL must not also turn them into mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // The first click into an unfocused window is a press, as a tap on a phone is.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Without a display named in the environment SDL would fall back to drawing off screen (and
  // probe Wayland noisily first); a player asked for a window. A video driver the player names
  // (SDL_VIDEODRIVER=offscreen for pictures without any display) is taken at its word.
#if FARM_GL_ES
  // A page always has its canvas to draw on.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw GlError(std::string(kNoContext) + " (" + SdlError() + ")");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
#else
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool named = asked && *asked;
  if (!named && !HasEnv("DISPLAY") && !HasEnv("WAYLAND_DISPLAY"))
    throw NoDisplayError("no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw NoDisplayError("no display to open a window on (" + SdlError() + ")");
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!named && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw NoDisplayError("no display to open a window on (only SDL's " + driver + " driver is available)");
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  glm::ivec2 size(options.width, options.height);
  SDL_Rect room;
  // A page's canvas takes the size its page gives it; a desktop window fits the desktop.
  if (!FARM_GL_ES && options.fitDesktop && SDL_GetDisplayUsableBounds(0, &room) == 0 && room.w > 0 && room.h > 0) {
    // Nine tenths of the room leave space for the window's frame.
    const float scale = std::min({1.f, 0.9f * static_cast<float>(room.w) / static_cast<float>(size.x),
                                  0.9f * static_cast<float>(room.h) / static_cast<float>(size.y)});
    size = glm::max(glm::ivec2(glm::vec2(size) * scale), glm::ivec2(1));
  }
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window_) {
    const std::string reason = SdlError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw GlError(std::string(kNoContext) + ": no window with an OpenGL context (" + reason + ")");
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string reason = SdlError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw GlError(std::string(kNoContext) + " (" + reason + ")");
  }
  const std::string missing = gl::Load([](const char* name) { return SDL_GL_GetProcAddress(name); });
  GLint major = 0, minor = 0;
  if (missing.empty()) {
    gl::GetIntegerv(GL_MAJOR_VERSION, &major);
    gl::GetIntegerv(GL_MINOR_VERSION, &minor);
  }
  if (!missing.empty() || major * 10 + minor < kMajor * 10 + kMinor) {
    const std::string reason = !missing.empty() ? "the context lacks " + missing
                                                : std::string(FARM_GL_ES ? "the context is OpenGL ES " : "the context is OpenGL ") +
                                                      std::to_string(major) + "." + std::to_string(minor);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw GlError(std::string(kNoContext) + ": " + reason);
  }
#if !FARM_GL_ES
  // The frame driver paces the frames itself; a display without vsync (Xvfb) must not block. A
  // page's frames are the browser's (its main loop), which a swap interval would set.
  SDL_GL_SetSwapInterval(0);
#endif
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

std::string Window::Description() const {
  const auto text = [](GLenum what) {
    const GLubyte* s = gl::GetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

void Window::Show() { SDL_ShowWindow(window_); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace render
