/*
 * Turns each analytics call into a JSON record, kept in memory and appended as one line to the
 * service's file. Write builds the record and passes it to Append, which catches a failed append,
 * so the record is still stored afterwards.
 */
#include "platform/device/AnalyticsJournal.h"

#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"
#include "platform/storage/files/OpenDataFile.h"

namespace engine {

AnalyticsJournal::AnalyticsJournal(std::string service) : service_(std::move(service)) {}

std::filesystem::path AnalyticsJournal::path() const {
  return Application::persistentDataPath() / kFolder / (service_ + ".jsonl");
}

void AnalyticsJournal::Write(const std::string& call, nlohmann::json arguments) {
  nlohmann::json record = nlohmann::json::object();
  record["call"] = call;
  // An argument keyed "call" replaces the name set above; one keyed "time" loses to the clock
  // value set below.
  for (auto& [key, value] : arguments.items()) record[key] = std::move(value);
  record["time"] = Time::realtimeSinceStartup();
  // Written out before the move below, which leaves the record without its content.
  Append(record);
  records_.push_back(std::move(record));
}

std::vector<nlohmann::json> AnalyticsJournal::Calls(const std::string& call) const {
  std::vector<nlohmann::json> found;
  for (const auto& record : records_)
    if (record.value("call", "") == call) found.push_back(record);
  return found;
}

void AnalyticsJournal::Append(const nlohmann::json& record) {
  const auto file = path();
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  // Invalid UTF-8 in a text must not cost the line: it is replaced, not thrown.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  try {
    // Never through a link or into a FIFO: the journal is the data folder's own file.
    storage::AppendToDataFile(file, line);
  } catch (const std::exception& failure) {
    if (warned_) return;
    // Set before logging, so a log hook that writes here and fails again adds no second warning.
    // Later records still try the file.
    warned_ = true;
    Log::Warning("Analytics journal " + file.string() + " could not be written (" + failure.what() + "); the " +
                 service_ + " records are kept in memory only");
  }
}

}  // namespace engine
