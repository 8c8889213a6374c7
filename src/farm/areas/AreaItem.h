#pragma once
// The goods factory: holds the templates of the pooled goods, makes their pools (through the
// scene's PoolMgr, with the sizes below) and hands out their objects. Every area, and every worker
// that takes feed, takes its goods here. A pool is made only for a template that is set; a getter
// whose pool was never made, or whose template is gone, answers nullptr.
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

class Feed;
class EggMoney;
class ChickenBase;
class EggBase;
class Box;

class AreaItem : public engine::Component {
 public:
  static constexpr int kFeedPoolSize = 200;
  static constexpr int kMoneyPoolSize = 200;
  static constexpr int kChickenPoolSize = 20;
  static constexpr int kEggPoolSize = 100;
  static constexpr int kBoxPoolSize = 100;

  // Editor-set templates.
  engine::Ref<Feed> m_chickenFeed;
  engine::Ref<EggMoney> m_eggMoney;
  engine::Ref<ChickenBase> m_chickenBase;
  engine::Ref<EggBase> m_eggBase;
  engine::Ref<Box> m_eggBox;

  std::string TypeName() const override { return "AreaItem"; }

  // Same as InitPool.
  void Init();
  void InitPool();

  Feed* GetFeed();
  EggMoney* GetMoney();
  Box* GetBox();
  // A chicken shown at `level` (ChickenBase::SetLevelShow).
  ChickenBase* GetChicken(int level);
  // An egg showing the model of `level`, with that level's money price (EggBase::SetLevelShow).
  EggBase* GetEgg(int level);

  void reflect(engine::FieldVisitor& v) override;
  // Load-time check of content (its definition: src/farm/checks/, beside the others).
  void Validate(engine::ContentCheck& check) override;
};
