#pragma once
// An inactive holder that content is built under before it joins the game: nothing below it
// wakes, updates or can be found while it is being built, and whatever is still in it when the
// holder goes away (a refused build) is destroyed without ever having run.
//
// It also keeps a creation batch open, so the moved-in objects get Awake only after every field
// and reference was set (when the outermost batch closes).
#include "platform/object/GameObject.h"

namespace engine {

class StagingArea {
 public:
  StagingArea();
  ~StagingArea();
  StagingArea(const StagingArea&) = delete;
  StagingArea& operator=(const StagingArea&) = delete;

  Transform& transform() const { return holder_->transform(); }
  // Moves a built object out, keeping its local pose: under `parent`, or a root of the scene
  // the holder lives in when `parent` is nullptr.
  void MoveOut(GameObject& built, Transform* parent);

 private:
  GameObject* holder_;
};

}  // namespace engine
