#pragma once
// A farm-scene manager, built and initialised by the root manager in a fixed order.
class IMgr {
 public:
  virtual ~IMgr() = default;
  virtual void Init() = 0;
};
