/*
 * Turns each call into one JSON record, appends it to the service's file and then keeps it in
 * memory. The file is reopened for every record, so a failed write does not stop later attempts.
 */
#include "platform/device/AnalyticsJournal.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/loop/Application.h"
#include "platform/loop/Time.h"

namespace engine {

AnalyticsJournal::AnalyticsJournal(std::string service) : service_(std::move(service)) {}

std::filesystem::path AnalyticsJournal::path() const {
  return Application::persistentDataPath() / kFolder / (service_ + ".jsonl");
}

void AnalyticsJournal::Write(const std::string& call, nlohmann::json arguments) {
  nlohmann::json record = nlohmann::json::object();
  record["call"] = call;
  // An argument named "call" would replace the call's name, while one named "time" is overwritten
  // below.
  for (auto& [key, value] : arguments.items()) record[key] = std::move(value);
  record["time"] = Time::realtimeSinceStartup();
  // Must come before the move below, which empties the record.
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
  // The error code keeps a failure from throwing; it shows up when the file does not open.
  std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::app | std::ios::binary);
  // Invalid UTF-8 in a text must not cost the line: it is replaced, not thrown.
  if (out) out << record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Pushes buffered text out now, so a failed write is seen by the check below.
  out.flush();
  if (out || warned_) return;
  warned_ = true;
  Log::Warning("Analytics journal " + file.string() + " could not be written; the " + service_ +
               " records are kept in memory only");
}

}  // namespace engine
