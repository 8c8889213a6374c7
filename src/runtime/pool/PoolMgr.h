#pragma once
// The farm scene's pool manager. It builds a pool per template (keyed by the template object's
// name) under a "Pool_<name>" node, pre-creates instances, and hands out instances that return
// themselves to their pool when they reset.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/IMgr.h"
#include "platform/content/Instantiate.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "runtime/pool/IPoolObj.h"
#include "runtime/pool/Pool.h"
#include "runtime/pool/PoolManager.h"
#include "runtime/util/Format.h"

template <class T>
concept PooledComponent = std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPoolObj, T>;

class PoolMgr : public engine::Component, public IMgr {
 public:
  std::string TypeName() const override { return "PoolMgr"; }
  void reflect(engine::FieldVisitor& v) override { engine::Field(v, "m_allParent", m_allParent); }

  // Pools are built on demand by their owners.
  void Init() override {}

  // Where pool nodes go when the caller names no parent: "AllRubbishParent" below this object,
  // made on first use.
  engine::Transform* AllParent();

  // The pool for template `obj`: an existing one unchanged, or a new one under `parnet` (or
  // AllParent) holding `initNumber` sleeping, inactive copies. nullptr for no template.
  template <PooledComponent T>
  std::shared_ptr<Utils::Pool<T>> CreatePool(const T* obj, engine::Transform* parnet, int initNumber) {
    if (!obj) return nullptr;
    const std::string name = obj->gameObject().name();
    std::shared_ptr<Utils::Pool<T>> pool;
    if (Utils::PoolManager::TryGetPool<T>(name, pool)) return pool;

    engine::Transform* parent = parnet ? parnet : AllParent();
    engine::GameObject* node = engine::GameObject::Create(KV::Format("Pool_{0}", name), parent);
    engine::Ref<engine::Transform> nodeRef(&node->transform());
    engine::Ref<T> templateRef(const_cast<T*>(obj));
    pool = Utils::PoolManager::CreatePool<T>(name, [templateRef, nodeRef]() -> T* {
      // The template or the pool node gone with its scene: nothing more can be made.
      const T* source = templateRef.get();
      engine::Transform* under = nodeRef.get();
      if (!source || !under) return nullptr;
      T* copy = engine::Instantiate(*source, under);
      if (copy) copy->Init();
      return copy;
    });

    // Made in advance, then all retired at once, so play starts with a full sleep list.
    std::vector<T*> made;
    made.reserve(initNumber > 0 ? static_cast<std::size_t>(initNumber) : 0);
    for (int i = 0; i < initNumber; ++i)
      if (T* o = GetPoolObj(obj)) made.push_back(o);
    for (T* o : made) o->SetReset();
    return pool;
  }

  // An instance of template `obj`, active, that returns to its pool on SetReset(); nullptr when
  // no pool was built for the template.
  template <PooledComponent T>
  T* GetPoolObj(const T* obj) {
    if (!obj) return nullptr;
    std::shared_ptr<Utils::Pool<T>> pool;
    if (!Utils::PoolManager::TryGetPool<T>(obj->gameObject().name(), pool)) return nullptr;
    T* got = pool->Get([](T* o) { o->gameObject().SetActive(true); });
    if (!got) return nullptr;
    // Two plain pointers fit std::function's in-place buffer; the object holds the pool meanwhile.
    got->ResetCallBack(
        [into = pool.get(), got](IPoolObj*) { into->Recycle(got, [](T* o) { o->gameObject().SetActive(false); }); },
        pool);
    return got;
  }

  engine::Ref<engine::Transform> m_allParent;
};
