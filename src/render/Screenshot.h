#pragma once
// The picture of the current frame as a PNG file: the back buffer's pixels, read before the
// buffers are swapped.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel
};

// Reads the framebuffer's colour (the GL context must be current).
Pixels ReadFramebuffer(int width, int height);
// Writes `pixels` as a PNG; throws std::runtime_error naming the file when it cannot.
void WritePng(const std::filesystem::path& file, const Pixels& pixels);

}  // namespace render
