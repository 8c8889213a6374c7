#pragma once
// What every pooled scene component implements. The pool calls Init() once after making the
// instance; game code retires the object with SetReset(), which resets the object's own state and
// then hands it back through ResetCallBack (set by PoolMgr each time the object is handed out).
#include <functional>
#include <memory>
#include <utility>

#include "runtime/pool/IPool.h"

class IPoolObj {
 public:
  using ResetCallBackFn = std::function<void(IPoolObj*)>;

  virtual ~IPoolObj() = default;
  virtual void Init() = 0;
  virtual void SetReset() = 0;
  virtual void ResetCallBack(ResetCallBackFn callBack) {
    m_resetCallBack = std::move(callBack);
    m_owner.reset();
  }
  // As above, for a callback that returns the object to `owner`: the object holds the pool while
  // the callback is set, so the callback can name it by plain pointer and stay small enough for
  // std::function to keep it in place (handing out and retiring then allocate nothing).
  void ResetCallBack(ResetCallBackFn callBack, std::shared_ptr<Utils::IPool> owner) {
    m_resetCallBack = std::move(callBack);
    m_owner = std::move(owner);
  }
  virtual const ResetCallBackFn& ResetCallBack() const { return m_resetCallBack; }

 protected:
  // The last step of SetReset(): hand the object back, if anyone asked for it.
  void InvokeResetCallBack() {
    // Copies: the callback may hand the object out again and replace itself (and the pool held)
    // meanwhile. A small callback copies in place, without allocating.
    const std::shared_ptr<Utils::IPool> owner = m_owner;
    if (ResetCallBackFn callBack = ResetCallBack()) callBack(this);
  }

 private:
  ResetCallBackFn m_resetCallBack;
  std::shared_ptr<Utils::IPool> m_owner;
};
