/*
 * Builds one readable message from file, object, field and detail, leaving out empty parts, and
 * also keeps the four separately.
 */
#include "platform/content/ContentError.h"

namespace engine {

namespace {
std::string Compose(const std::string& file, const std::string& object, const std::string& field,
                    const std::string& detail) {
  std::string text = file.empty() ? std::string("content") : file;
  if (!object.empty()) text += ": object '" + object + "'";
  if (!field.empty()) text += (object.empty() ? ": field '" : ", field '") + field + "'";
  return text + ": " + detail;
}
}  // namespace

// The base class is initialized before the members, so Compose reads the strings before they are
// moved from.
ContentError::ContentError(std::string file, std::string object, std::string field, std::string detail)
    : std::runtime_error(Compose(file, object, field, detail)),
      file_(std::move(file)),
      object_(std::move(object)),
      field_(std::move(field)),
      detail_(std::move(detail)) {}

}  // namespace engine
