#pragma once
// The effects manager: a farm-scene manager outside the root manager's registry. Effects are
// pooled and recycle themselves (FxObj), so there is nothing for it to set up or hold.
#include "core/IMgr.h"
#include "platform/object/Component.h"

class FxMgr : public engine::Component, public IMgr {
 public:
  std::string TypeName() const override { return "FxMgr"; }
  void Init() override {}
};
