#pragma once
// The root manager of a farm scene: it decides how the game was entered, builds the registry of
// the scene managers in a fixed order, and is the one place farm-scene code reaches them through.
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/object/TypeName.h"

class SaveMgr;
class DataMgr;
class PoolMgr;
class PlayerMgr;
class AreaMgr;
class GoldMgr;
class WorkerMgr;
class CameraMgr;
class VibrateMgr;

enum class EGameMgrState { Begin = 0, OnGame = 1, Win = 2, Lose = 3 };

class GameMgr : public engine::Component {
 public:
  // The root manager of the farm scene loaded last. It reads empty once that scene is gone
  // (until the next farm scene's root manager replaces it), never as a dangling pointer.
  static GameMgr* Instance() { return s_instance.get(); }

  SaveMgr* saveMgr() const { return m_saveMgr.get(); }
  DataMgr* dataMgr() const { return m_dataMgr.get(); }
  PoolMgr* poolMgr() const { return m_poolMgr.get(); }
  PlayerMgr* playerMgr() const { return m_playerMgr.get(); }
  AreaMgr* areaMgr() const { return m_areaMgr.get(); }
  GoldMgr* goldMgr() const { return m_goldMgr.get(); }
  WorkerMgr* workerMgr() const { return m_workerMgr.get(); }
  CameraMgr* cameraMgr() const { return m_cameraMgr.get(); }
  VibrateMgr* vibrateMgr() const { return m_vibrateMgr.get(); }

  bool IsStartGameEnter = true;
  bool IsFirstGame = true;
  EGameMgrState m_gameState = EGameMgrState::Begin;

  // Finds a T on this object or below (active objects, depth first) or, when `needCreate`, makes
  // a child object named after the class with a new T; then initialises it. Fills `slot`.
  template <class T>
  void InitClass(engine::Ref<T>& slot, bool needCreate) {
    T* found = gameObject().GetComponentInChildren<T>();
    if (!found && needCreate) {
      engine::GameObject* child = engine::GameObject::Create(engine::TypeName<T>(), &transform());
      found = child->AddComponent<T>();
    }
    slot = engine::Ref<T>(found);
    if (found) found->Init();
  }

  void Init();
  void CheckSceneStartGame();
  void SetPlayGame();

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void SaveOnLeave();

  static inline engine::Ref<GameMgr> s_instance;

  engine::Ref<SaveMgr> m_saveMgr;
  engine::Ref<DataMgr> m_dataMgr;
  engine::Ref<PoolMgr> m_poolMgr;
  engine::Ref<PlayerMgr> m_playerMgr;
  engine::Ref<AreaMgr> m_areaMgr;
  engine::Ref<GoldMgr> m_goldMgr;
  engine::Ref<WorkerMgr> m_workerMgr;
  engine::Ref<CameraMgr> m_cameraMgr;
  engine::Ref<VibrateMgr> m_vibrateMgr;
};
