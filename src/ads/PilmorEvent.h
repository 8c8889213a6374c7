/*
 * Fixed texts for event reports, kept in one place so that callers do not spell them out. What an
 * event carries is the value, not the constant's name, and the two often differ, so a log line is
 * best traced back by searching for the value.
 */
#pragma once
// The publisher's event vocabulary: the sort, type and placement texts of
// PilmorInterface::PilmorEvent. The values with "{0}" are patterns with one placeholder.
struct PilmorEvent {
  static constexpr const char* Basic = "Basic";
  static constexpr const char* Ad = "Ad";
  static constexpr const char* Stage = "Stage";
  static constexpr const char* Behavior = "Behavior";
  // The value is spelled with a capital S, unlike the constant; comparisons of the text are
  // case-sensitive.
  static constexpr const char* Pre_start = "Pre_Start";
  static constexpr const char* Click = "Click";
  static constexpr const char* Impression = "Impression";
  static constexpr const char* Show = "Show";
  static constexpr const char* Inter = "Inter";
  static constexpr const char* Enter = "Enter";
  static constexpr const char* Success = "Success";
  static constexpr const char* Fail = "Fail";
  static constexpr const char* Retry = "Retry";
  static constexpr const char* Revive = "Revive";
  static constexpr const char* Finish = "Finish";
  static constexpr const char* Start = "Start";
  static constexpr const char* Victory = "Victory";
  static constexpr const char* Infantry = "BuBing";
  static constexpr const char* Archer = "GongBing";
  static constexpr const char* Magician = "FaShi";
  static constexpr const char* Infantry_Store = "BuBingStore";
  static constexpr const char* Archer_Store = "GongBingStore";
  static constexpr const char* Magician_Store = "FaShiStore";
  static constexpr const char* Skill = "FaShiSkill";
  static constexpr const char* PetUnlock = "PetUnlock";
  static constexpr const char* PetNormalStore = "PetPutongStore";
  static constexpr const char* PetSpecialStore = "PetGaojiStore";
  static constexpr const char* PetRareStore = "PetXiyouStore";
  static constexpr const char* RoleStore = "ZhuJiangStore";
  static constexpr const char* ClaimSuccess = "ClaimSuccess";
  static constexpr const char* ClaimRevive = "ClaimRevive";
  static constexpr const char* ClaimFail = "ClaimFail";
  // The whole text is the placeholder, so level 12 gives just "12".
  static constexpr const char* Level = "{0}";
  // Close to the store texts above but distinct from them: "BingStore" is not "BuBingStore".
  static constexpr const char* SoldierStoreBtn = "BingStore";
  static constexpr const char* RoleStoreBtn = "JiangStore";
  static constexpr const char* PetStoreBtn = "PetStore";
  // The caller fills in the placeholder before reporting, since PilmorEvent takes the finished
  // placement text and has no parameter for the number: "BuBing_{0}" with 3 becomes "BuBing_3".
  static constexpr const char* Infantry_Upgrade = "BuBing_{0}";
  static constexpr const char* Archer_Upgrade = "GongBing_{0}";
  static constexpr const char* Magician_Upgrade = "FaShi_{0}";
};
