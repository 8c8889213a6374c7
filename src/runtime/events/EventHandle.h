#pragma once
// An EventManager listener: takes the event, returns a bool nobody reads. It is a comparable
// delegate, so DetachListener finds a listener built again from the same owner and member
// function, or a copy of the handle that was added (each bare lambda is its own listener).
//
//   EventManager::Instance()->AddListener(EEventType::Game_Win, EventHandle(this, &WinPanel::OnWin), &gameObject());
#include "runtime/events/Delegate.h"
#include "runtime/events/IEvent.h"

using EventHandle = KV::Delegate<bool(IEvent&)>;
