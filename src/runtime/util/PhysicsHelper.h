#pragma once
namespace engine {
class GameObject;
}

namespace KV {

class PhysicsHelper {
 public:
  // The sum of the masses of the rigid bodies on the object and its (active) descendants; 0 for none.
  static float GetTotalMass(const engine::GameObject* object);
};

}  // namespace KV
