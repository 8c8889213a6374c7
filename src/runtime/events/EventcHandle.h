#pragma once
// EventCenter callbacks: EventcHandle<> takes nothing, EventcHandle<T> takes one T. Both are
// comparable delegates, so a callback built again from the same owner and operation finds the
// registered one.
#include "runtime/events/Delegate.h"

template <class... T>
  requires(sizeof...(T) <= 1)
using EventcHandle = KV::Delegate<void(T...)>;
