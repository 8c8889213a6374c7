#pragma once
// The notice that progress is not being saved: a line over the farm while the last save point
// failed, saying why; gone once a save point succeeds again.
#include <optional>
#include <string>

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

class UISaveNotice : public engine::Component {
 public:
  static constexpr const char* kPrefix = "Progress is not being saved: ";

  engine::Ref<engine::GameObject> m_noticeRoot;  // editor-set: hidden while saving works
  engine::Ref<engine::Text> m_noticeTx;           // editor-set

  std::string TypeName() const override { return "UISaveNotice"; }

  void Start() override;
  void Update() override;
  void reflect(engine::FieldVisitor& v) override;

 private:
  void Show(const std::optional<std::string>& problem);
  std::optional<std::string> m_shown;
};
