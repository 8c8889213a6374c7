#pragma once
// How a truck throws its coins: the upward speed, the largest sideways speed (the actual one is
// drawn from [-initSpeedX, initSpeedX]) and the coins' spin speed once they lie on the ground.
#include "platform/object/Reflect.h"

class SplashMoneyDataNew {
 public:
  float initSpeedY = 0.f;          // world units per second
  float initSpeedX = 0.f;          // world units per second
  float rotateSpeedOnFloor = 0.f;  // half turns per second

  float InitSpeedY() const { return initSpeedY; }
  float InitSpeedX() const { return initSpeedX; }
  float RotateSpeedOnFloor() const { return rotateSpeedOnFloor; }

  void reflect(engine::FieldVisitor& v) {
    engine::Field(v, "initSpeedY", initSpeedY);
    engine::Field(v, "initSpeedX", initSpeedX);
    engine::Field(v, "rotateSpeedOnFloor", rotateSpeedOnFloor);
  }
};
