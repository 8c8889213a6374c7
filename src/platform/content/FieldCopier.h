#pragma once
// Copies every declared field of one component onto another of the same type, through `reflect`
// (Instantiate). References pass through `remap`, which turns a target inside the copied tree into
// its copy and leaves any other target as it is.
#include <functional>

namespace engine {

class Component;
class Object;

using RefRemap = std::function<Object*(Object* target)>;

void CopyFields(Component& from, Component& to, const RefRemap& remap);

}  // namespace engine
