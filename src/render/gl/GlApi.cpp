/*
 * Every entry of the header's function list becomes a null pointer here until Load fills it, so
 * calls through gl:: must wait for Load.
 */
#include "render/gl/GlApi.h"

namespace render::gl {

#define FARM_GL_DEFINE(type, name) type name = nullptr;
FARM_GL_FUNCTIONS(FARM_GL_DEFINE)
#undef FARM_GL_DEFINE

std::string Load([[maybe_unused]] ProcLookup lookup) {
  // Keeps the first absent name only; on ES it stays empty.
  std::string missing;
#if FARM_GL_ES
#define FARM_GL_RESOLVE(type, name) name = ::gl##name;
  FARM_GL_FUNCTIONS(FARM_GL_RESOLVE)
#undef FARM_GL_RESOLVE
#else
#define FARM_GL_RESOLVE(type, name)                                   \
  name = reinterpret_cast<type>(lookup("gl" #name));                   \
  if (!name && missing.empty()) missing = "gl" #name;
  FARM_GL_FUNCTIONS(FARM_GL_RESOLVE)
#undef FARM_GL_RESOLVE
#endif
  return missing;
}

}  // namespace render::gl
