/*
 * Gives each object its shared life token and a number counted up from 1.
 */
#include "platform/object/Object.h"

namespace engine {

namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace engine
