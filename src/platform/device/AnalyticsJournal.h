#pragma once
// What one analytics service received, as a developer can inspect it: every call becomes one JSON
// object (its "call" name, its arguments and the real time it came at), kept in memory for tests
// and appended as one line to "analytics/<service>.jsonl" under the persistent data path.
//
// The services are outside the game, so a file that cannot be written costs nothing but the file:
// one warning, and the records stay in memory.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AnalyticsJournal {
 public:
  static constexpr const char* kFolder = "analytics";

  explicit AnalyticsJournal(std::string service);

  // Adds "call" and "time" to `arguments` (an object) and records it.
  void Write(const std::string& call, nlohmann::json arguments = nlohmann::json::object());

  const std::string& service() const { return service_; }
  const std::vector<nlohmann::json>& records() const { return records_; }
  // The records whose "call" is `call`, in order.
  std::vector<nlohmann::json> Calls(const std::string& call) const;
  // "<persistent data path>/analytics/<service>.jsonl".
  std::filesystem::path path() const;

 private:
  void Append(const nlohmann::json& record);

  std::string service_;
  std::vector<nlohmann::json> records_;
  bool warned_ = false;
};

}  // namespace engine
