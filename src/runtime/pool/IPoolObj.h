#pragma once
// What every pooled scene component implements. The pool calls Init() once after making the
// instance; game code retires the object with SetReset(), which resets the object's own state and
// then hands it back through ResetCallBack (set by PoolMgr each time the object is handed out).
#include <functional>
#include <utility>

class IPoolObj {
 public:
  using ResetCallBackFn = std::function<void(IPoolObj*)>;

  virtual ~IPoolObj() = default;
  virtual void Init() = 0;
  virtual void SetReset() = 0;
  virtual void ResetCallBack(ResetCallBackFn callBack) { m_resetCallBack = std::move(callBack); }
  virtual const ResetCallBackFn& ResetCallBack() const { return m_resetCallBack; }

 protected:
  // The last step of SetReset(): hand the object back, if anyone asked for it.
  void InvokeResetCallBack() {
    // A copy: the callback may hand the object out again and replace itself meanwhile.
    if (ResetCallBackFn callBack = ResetCallBack()) callBack(this);
  }

 private:
  ResetCallBackFn m_resetCallBack;
};
