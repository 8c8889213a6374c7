#pragma once
// The farm's parts that are declared but not yet built. A part's managers join the root manager's
// registry, and its components the component registry, once its code is complete: set its flag
// then. Code under a cleared flag is compiled (so it stays in step with the headers) but not linked.
namespace GameParts {

// AreaMgr, the unlock base and every area: rack groups, upgrade stations, racks and their houses,
// feed machines, trucks.
inline constexpr bool kAreas = true;
// The farmer (PlayerMgr, Player, PlayerMove, PlayerPick), the stick (InputTouch, JoyStick), the
// camera (CameraMgr) and the billboards (SetFaceCamera).
inline constexpr bool kPlayer = true;
// WorkerMgr and WorkerBase.
inline constexpr bool kWorkers = true;

}  // namespace GameParts
