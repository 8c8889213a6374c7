/*
 * Holds a label's string and font size and reflects them after the fields of Graphic; layout and
 * drawing are not done here.
 */
#pragma once
// A text label.
#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  const std::string& text() const { return m_text; }
  void setText(std::string value) { m_text = std::move(value); }
  int fontSize() const { return m_fontSize; }
  void setFontSize(int v) { m_fontSize = v; }

  void reflect(FieldVisitor& v) override {
    Graphic::reflect(v);
    Field(v, "m_text", m_text);
    Field(v, "m_fontSize", m_fontSize);
  }

 private:
  std::string m_text;
  int m_fontSize = 14;
};

}  // namespace engine
