#pragma once
// A callable that knows who it is. Two delegates are equal when they were built from the same
// owner and member function (or the same free function, or the same explicit identity), so a
// listener can be removed by building it again instead of keeping the original around:
//
//   EventCenter::Register(EventName::Upgrade, EventcHandle<ELevelType>(this, &AreaRack::OnUpgrade));
//   EventCenter::UnRegister(EventName::Upgrade, EventcHandle<ELevelType>(this, &AreaRack::OnUpgrade));
//
// A delegate made from a bare lambda gets an identity of its own: its copies equal it, a second
// lambda never does. A default-built delegate is "nothing" and equals only nothing.
#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace KV {

// Who a delegate is: owner plus operation, a free function, an explicit token or a lambda's own id.
class DelegateIdentity {
 public:
  enum class Kind : std::uint8_t { None, Member, Function, Explicit, Unique };

  DelegateIdentity() = default;

  template <class MemberPtr>
  static DelegateIdentity Member(const void* owner, const std::type_info& ownerType, MemberPtr method) {
    static_assert(sizeof(MemberPtr) <= kOpSize, "member function pointer larger than expected");
    DelegateIdentity id;
    id.kind_ = Kind::Member;
    id.owner_ = owner;
    id.type_ = &ownerType;
    std::memcpy(id.op_.data(), &method, sizeof(MemberPtr));
    return id;
  }
  template <class Fn>
  static DelegateIdentity Function(Fn* fn) {
    static_assert(sizeof(Fn*) <= kOpSize);
    DelegateIdentity id;
    id.kind_ = Kind::Function;
    std::memcpy(id.op_.data(), &fn, sizeof(Fn*));
    return id;
  }
  static DelegateIdentity Explicit(const void* token) {
    DelegateIdentity id;
    id.kind_ = Kind::Explicit;
    id.owner_ = token;
    return id;
  }
  static DelegateIdentity Unique() {
    static std::atomic<std::uint64_t> next{1};
    DelegateIdentity id;
    id.kind_ = Kind::Unique;
    id.token_ = next.fetch_add(1, std::memory_order_relaxed);
    return id;
  }

  Kind kind() const { return kind_; }
  const void* owner() const { return owner_; }

  bool operator==(const DelegateIdentity& other) const {
    if (kind_ != other.kind_ || owner_ != other.owner_ || token_ != other.token_ || op_ != other.op_) return false;
    if (type_ == other.type_) return true;
    return type_ && other.type_ && *type_ == *other.type_;
  }

 private:
  static constexpr std::size_t kOpSize = 2 * sizeof(void*);

  Kind kind_ = Kind::None;
  const void* owner_ = nullptr;
  const std::type_info* type_ = nullptr;
  std::uint64_t token_ = 0;
  std::array<unsigned char, kOpSize> op_{};
};

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  // Owner plus member function; a null owner or method gives nothing.
  template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
  Delegate(Owner* owner, R (Class::*method)(Args...)) {
    if (!owner || !method) return;
    Class* self = owner;
    fn_ = [self, method](Args... args) -> R { return (self->*method)(std::forward<Args>(args)...); };
    id_ = DelegateIdentity::Member(static_cast<const void*>(self), typeid(Class), method);
  }
  template <class Owner, class Class>
    requires std::is_base_of_v<Class, Owner>
  Delegate(const Owner* owner, R (Class::*method)(Args...) const) {
    if (!owner || !method) return;
    const Class* self = owner;
    fn_ = [self, method](Args... args) -> R { return (self->*method)(std::forward<Args>(args)...); };
    id_ = DelegateIdentity::Member(static_cast<const void*>(self), typeid(Class), method);
  }

  // A free function; a null pointer gives nothing.
  Delegate(R (*fn)(Args...)) {
    if (!fn) return;
    fn_ = fn;
    id_ = DelegateIdentity::Function(fn);
  }

  // Any callable under an identity chosen by the caller (equal tokens: equal delegates).
  template <class F>
    requires std::invocable<F&, Args...>
  Delegate(const void* identity, F fn) {
    if (!identity) return;
    fn_ = Adapt(std::move(fn));
    id_ = DelegateIdentity::Explicit(identity);
  }

  // A lambda or other callable: a new identity that only this delegate and its copies share.
  template <class F>
    requires(std::invocable<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_convertible_v<F, R (*)(Args...)> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
  Delegate(F fn) {
    if constexpr (requires { fn == nullptr; }) {
      if (fn == nullptr) return;  // an empty std::function is nothing
    }
    fn_ = Adapt(std::move(fn));
    id_ = DelegateIdentity::Unique();
  }
  // A captureless lambda converts to a function pointer; it is still one lambda, not a named function.
  template <class F>
    requires(std::is_class_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             std::is_convertible_v<F, R (*)(Args...)>)
  Delegate(F fn) {
    fn_ = static_cast<R (*)(Args...)>(fn);
    id_ = DelegateIdentity::Unique();
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }

  const DelegateIdentity& identity() const { return id_; }
  bool operator==(const Delegate& other) const { return id_ == other.id_; }
  bool operator==(std::nullptr_t) const { return !fn_; }

 private:
  template <class F>
  static std::function<R(Args...)> Adapt(F fn) {
    using Result = std::invoke_result_t<F&, Args...>;
    if constexpr (!std::is_void_v<R> && std::is_void_v<Result>) {
      // A listener that returns nothing still fits a callback whose result nobody reads.
      return [f = std::move(fn)](Args... args) mutable -> R {
        f(std::forward<Args>(args)...);
        return R{};
      };
    } else {
      return std::function<R(Args...)>(std::move(fn));
    }
  }

  std::function<R(Args...)> fn_;
  DelegateIdentity id_;
};

}  // namespace KV
