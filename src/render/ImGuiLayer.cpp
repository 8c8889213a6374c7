#include "render/ImGuiLayer.h"

#include "render/gl/GlHeader.h"
// The backend as the library was compiled: on ES in its ES 3 form (otherwise it assumes WebGL 1).
#if FARM_GL_ES
#define IMGUI_IMPL_OPENGL_ES3
#endif
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>

#include "render/gl/GlProgram.h"

namespace render {

ImGuiLayer::ImGuiLayer() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no windows whose places would be worth keeping
  io.LogFilename = nullptr;
  if (!ImGui_ImplOpenGL3_Init(FARM_GLSL_VERSION)) {
    ImGui::DestroyContext();
    throw GlError("the UI painter cannot start on this OpenGL context");
  }
}

ImGuiLayer::~ImGuiLayer() {
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

void ImGuiLayer::ReloadFontTexture() {
  // The first upload makes the backend's shaders and buffers too, which NewFrame would otherwise
  // do (and then upload the atlas a second time).
  if (!deviceObjects_) {
    deviceObjects_ = ImGui_ImplOpenGL3_CreateDeviceObjects();
    return;
  }
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
}

ImDrawList& ImGuiLayer::Begin(glm::ivec2 display, float deltaSeconds) {
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(std::max(display.x, 1)), static_cast<float>(std::max(display.y, 1)));
  io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
  io.DeltaTime = std::max(deltaSeconds, 1e-4f);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  return *ImGui::GetBackgroundDrawList();
}

void ImGuiLayer::End() {
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace render
