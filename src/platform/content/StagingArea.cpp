/*
 * Brackets a build: the constructor opens the creation batch before making the holder, and the
 * destructor destroys the holder before closing the batch.
 */
#include "platform/content/StagingArea.h"

#include "platform/loop/World.h"

namespace engine {

StagingArea::StagingArea() {
  World::Current().BeginCreationBatch();
  holder_ = GameObject::Create("[Staging]");
  holder_->SetActive(false);
}

StagingArea::~StagingArea() {
  GameObject::DestroyImmediate(holder_);
  World::Current().EndCreationBatch();
}

void StagingArea::MoveOut(GameObject& built, Transform* parent) { built.transform().SetParent(parent, false); }

}  // namespace engine
