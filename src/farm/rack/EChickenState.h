#pragma once
// What the chickens of a rack do; the animators' integer "State" is the value minus one
// (Idle 0, Eat 1, Egg 2, Rest 3), and None leaves the animator alone.
enum class EChickenState { None = 0, Idle = 1, Eat = 2, Egg = 3, Rest = 4 };
