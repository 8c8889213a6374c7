#include "core/ui/UISaveNotice.h"

#include "save/SavePoint.h"

namespace {

// The save point's problem, without making the service exist just to ask.
const std::optional<std::string>& CurrentProblem() {
  static const std::optional<std::string> none;
  return SavePoint::Exists() ? SavePoint::Instance().Problem() : none;
}

}  // namespace

void UISaveNotice::Start() {
  if (engine::GameObject* root = m_noticeRoot.get()) root->SetActive(false);
  Show(CurrentProblem());
}

void UISaveNotice::Update() {
  // Compared, not rebuilt: the text changes only when a save point fails or succeeds.
  const std::optional<std::string>& problem = CurrentProblem();
  if (problem != m_shown) Show(problem);
}

void UISaveNotice::Show(const std::optional<std::string>& problem) {
  m_shown = problem;
  if (engine::Text* text = m_noticeTx.get()) text->setText(problem ? kPrefix + *problem : std::string());
  if (engine::GameObject* root = m_noticeRoot.get()) root->SetActive(problem.has_value());
}

void UISaveNotice::reflect(engine::FieldVisitor& v) {
  engine::Field(v, "m_noticeRoot", m_noticeRoot);
  engine::Field(v, "m_noticeTx", m_noticeTx);
}
