#pragma once
// The farmer's animation; the animator's integer "State" is the value minus one
// (Idle 0, PickIdle 1, Move 2, PickMove 3), and None sets nothing.
enum class EPlayerAnimState { None = 0, Idle = 1, PickIdle = 2, Move = 3, PickMove = 4 };
