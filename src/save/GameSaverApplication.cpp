/*
 * Hands the application's quit and pause notifications to GameSaver: a quit saves unconditionally,
 * a pause only when the flag is true, so coming back from a pause writes nothing.
 */
#include "save/GameSaverApplication.h"

#include "runtime/log/Debugger.h"
#include "save/GameSaver.h"

void GameSaverApplication::OnApplicationQuit() {
  KV::Debugger::Log("[Kolvi] 开始游戏退出存档......");
  GameSaver::Instance().Save();
  KV::Debugger::Log("[Kolvi] 游戏退出存档结束.");
}

void GameSaverApplication::OnApplicationPause(bool paused) {
  KV::Debugger::Log("[Kolvi] 开始游戏暂停存档...... focus ={0}", paused);
  if (paused) {
    GameSaver::Instance().Save();
    KV::Debugger::Log("[Kolvi] 游戏暂停存档结束. focus ={0}", paused);
  } else {
    KV::Debugger::Log("[Kolvi] 游戏暂停存档失败. focus ={0}", paused);
  }
}
