#pragma once
// The one error a refused scene, template or copy reports: which file, which object, which field.
//   "scenes/Farm.json: object 'Areas/Rack1', field 'AreaRack.m_houseAnim': reference 'Areas/Nope' does not resolve"
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string object, std::string field, std::string detail);

  const std::string& file() const { return file_; }
  const std::string& object() const { return object_; }
  const std::string& field() const { return field_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string file_;
  std::string object_;
  std::string field_;
  std::string detail_;
};

// A fault inside one field's value; the builder adds the file and the object.
class FieldError : public std::runtime_error {
 public:
  FieldError(std::string field, std::string detail)
      : std::runtime_error(detail), field_(std::move(field)), detail_(std::move(detail)) {}
  const std::string& field() const { return field_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string field_;
  std::string detail_;
};

}  // namespace engine
