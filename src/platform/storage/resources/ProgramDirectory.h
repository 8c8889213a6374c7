#pragma once
#include <filesystem>

namespace engine {

// The folder of the running program's file, where the platform has one; empty otherwise (a wasm
// program has none of its own: under node the process is node, in a page there is no file).
std::filesystem::path ProgramDirectory();

}  // namespace engine
