#pragma once
// Base of everything in the world that can be destroyed and referred to weakly.
#include <cstdint>
#include <memory>

namespace engine {

// Shared with every Ref to the object; flips to dead when the object goes away.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  bool IsAlive() const { return life_->alive; }
  std::uint64_t instanceId() const { return id_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
  std::uint64_t id_;
};

}  // namespace engine
