/*
 * Reads the back buffer into RGB rows, top row first, and writes such pixels as a PNG; both
 * functions rely on 3 bytes a pixel without row padding.
 */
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
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  // GL pads rows to 4 bytes by default: a width of 5 needs 15 bytes but would take 16, skewing the
  // picture.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  // Read before the buffers are swapped, since a swap leaves the back buffer undefined.
  gl::ReadBuffer(GL_BACK);
  gl::ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  p.rgb.resize(bottomUp.size());
  // GL's rows run bottom to top; a picture's run top to bottom.
  for (int y = 0; y < height; ++y)
    std::memcpy(p.rgb.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
  return p;
}

void WritePng(const std::filesystem::path& file, const Pixels& pixels) {
  if (pixels.width <= 0 || pixels.height <= 0) throw std::runtime_error("no picture to write to " + file.string());
  if (!stbi_write_png(file.c_str(), pixels.width, pixels.height, 3, pixels.rgb.data(), pixels.width * 3))
    throw std::runtime_error("cannot write the screenshot " + file.string());
}

}  // namespace render
