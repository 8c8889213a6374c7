/*
 * Turns one JSON text into the three filled level objects or throws. The parsed object goes to a
 * field reader, which fills them through their reflect methods, and only then is each list checked
 * for rows. The faults detected here all leave through Fail, so they reach the caller as
 * StartupError with the file name in the message.
 */
#include "data/tuning/UpgradeTuningFile.h"

#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/loader/StartupError.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonFieldReader.h"
#include "platform/storage/resources/Resources.h"

namespace {

[[noreturn]] void Fail(const std::string& file, const std::string& reason) {
  throw StartupError("the game can not start: the upgrade tuning file " + file + " " + reason);
}

template <class List>
void RequireRows(const std::string& file, const List& list, const char* name) {
  if (list.empty()) Fail(file, std::string("has no row in ") + name);
}

}  // namespace

void ReadUpgradeTuning(const std::string& file, Upgrade_ChickenLevelData& chicken, Upgrade_WorkerLevelData& worker,
                       Upgrade_PlayerLevelData& player) {
  std::optional<std::string> text = engine::Resources::LoadText(file);
  if (!text) Fail(file, "is missing");
  try {
    const nlohmann::json json = nlohmann::json::parse(*text);
    if (!json.is_object()) Fail(file, "is not a JSON object");
    engine::JsonFieldReader reader(json, engine::JsonFieldReader::Pass::Values, "DataMgr");
    engine::Field(reader, "m_chickenLevelData", chicken);
    engine::Field(reader, "m_workerLevelData", worker);
    engine::Field(reader, "m_playerLevelData", player);
    reader.Finish();
  } catch (const StartupError&) {
    // Passes on the Fail raised inside this try block unchanged, ahead of the general handler that
    // would add its own prefix.
    throw;
  } catch (const engine::FieldError& failure) {
    // Caught before std::exception so that the message can name the field at fault.
    Fail(file, "can not be read: " + failure.field() + ": " + failure.detail());
  } catch (const std::exception& failure) {
    Fail(file, std::string("can not be read: ") + failure.what());
  }
  // These checks run after the objects are filled, so a throw here leaves the caller's objects
  // already changed. DataMgr::Validate passes local ones for that reason or not, but loses nothing
  // by it.
  RequireRows(file, chicken.DataList_CreateEggTime(), "m_chickenLevelData.m_timeDataList");
  RequireRows(file, chicken.DataList_Number(), "m_chickenLevelData.m_numberDataList");
  RequireRows(file, chicken.DataList_Type(), "m_chickenLevelData.m_typeDataList");
  // The lower-case l matches the reflected name, so the message shows the key as the file must
  // spell it.
  RequireRows(file, worker.DataList_Number(), "m_workerLevelData.m_numberDatalist");
  RequireRows(file, worker.DataList_MoveSpeed(), "m_workerLevelData.m_moveSpeedDataList");
  RequireRows(file, worker.DataList_Capacity(), "m_workerLevelData.m_capacityDataList");
  RequireRows(file, player.DataList_MoveSpeed(), "m_playerLevelData.m_moveSpeedDataList");
  RequireRows(file, player.DataList_Capacity(), "m_playerLevelData.m_capacityDataList");
}
