#include "render/Screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>
#include <stdexcept>

#include "render/gl/GlApi.h"

namespace render {

Pixels ReadFramebuffer(int width, int height) {
  Pixels p;
  p.width = width;
  p.height = height;
  // RGBA is the one colour format every context reads (ES guarantees no other); the alpha goes.
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  std::vector<std::uint8_t> bottomUp(pixels * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
  gl::ReadBuffer(GL_BACK);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  p.rgb.resize(pixels * 3);
  // GL's rows run bottom to top; a picture's run top to bottom.
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
    std::uint8_t* to = p.rgb.data() + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
  }
  return p;
}

void WritePng(const std::filesystem::path& file, const Pixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) throw std::runtime_error("no picture to write to " + file.string());
  if (!stbi_write_png(file.c_str(), pixels.width, pixels.height, 3, pixels.rgb.data(), pixels.width * 3))
    throw std::runtime_error("cannot write the screenshot " + file.string());
}

}  // namespace render
