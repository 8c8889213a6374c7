#pragma once
// Flags that belong to no other record.
class ObjOtherRecord {
 public:
  // True until the player leaves the game for the first time after entering through the start
  // scene; while it is set nothing is restored from the key/value store.
  bool m_isFirstGame = true;

  ObjOtherRecord() = default;
  ObjOtherRecord(const ObjOtherRecord& other);
  ObjOtherRecord& operator=(const ObjOtherRecord& other) = default;

  void Init() {}
  // One way: the flag never becomes true again.
  void SetNoFirstGame() { m_isFirstGame = false; }
};
