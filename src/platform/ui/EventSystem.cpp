#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/loop/World.h"
#include "platform/math/StableSort.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

// Runs the UI's pointer handling in frame step 1, after the input is sampled: it creates the
// input system first, so that one runs earlier in the frame.
// It also knows the enabled event systems, so that finding the current one needs no search of the
// scenes in the usual case of a single one.
class UIPointerSystem final : public System {
 public:
  UIPointerSystem() { World::Current().GetSystem<InputSystem>(); }
  void OnInput() override {
    if (EventSystem* es = EventSystem::current()) World::Guarded("UI pointer", [es] { es->Process(); });
  }
  void Add(EventSystem& es) {
    for (const auto& e : enabled)
      if (e.get() == &es) return;
    enabled.emplace_back(&es);
  }
  void Remove(EventSystem& es) {
    std::erase_if(enabled, [&es](const Ref<EventSystem>& e) { return !e || e.get() == &es; });
  }
  std::vector<Ref<EventSystem>> enabled;
};

bool InLoadedScene(const GameObject& go) {
  SceneManager& scenes = SceneManager::Get();
  const Scene* scene = go.scene();
  return scene && (scene->isLoaded() || scene == &scenes.dontDestroyOnLoadScene());
}

struct Hit {
  Graphic* graphic;
  bool overlay;
  int sortingOrder;
  int drawIndex;
};

// A disabled canvas draws nothing below it, nested canvases included; hidden UI catches nothing.
bool CanvasesEnabled(const Graphic& graphic) {
  for (const GameObject* go = &graphic.gameObject(); go; go = go->parentObject())
    if (const Canvas* c = go->GetComponent<Canvas>(); c && !c->enabled()) return false;
  return true;
}

}  // namespace

EventSystem* EventSystem::current() {
  const auto* system = World::Current().FindSystem<UIPointerSystem>();
  if (!system || system->enabled.empty()) return nullptr;
  if (system->enabled.size() == 1) {
    EventSystem* only = system->enabled.front().get();
    if (only && only->isActiveAndEnabled() && InLoadedScene(only->gameObject())) return only;
  }
  // Several (or one not in a loaded scene): the first in the scenes' order decides.
  return SceneManager::Get().FindFirstObjectOfType<EventSystem>([](const EventSystem& es) { return es.enabled(); });
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) {
  std::vector<Hit> hits;
  int drawIndex = 0;
  // Only a tree with a canvas holds widgets that can be hit: the others (the goods of a farm, in
  // their thousands) are not walked. The trees are visited in the order of the scenes' objects.
  static std::vector<const GameObject*> canvasRoots;  // kept from call to call (nothing here calls back)
  canvasRoots.clear();
  for (const Canvas* c : Canvas::Live()) {
    const GameObject* root = &c->gameObject();
    while (root->parentObject()) root = root->parentObject();
    if (std::find(canvasRoots.begin(), canvasRoots.end(), root) == canvasRoots.end()) canvasRoots.push_back(root);
  }
  const auto visit = [&](const GameObject& go) {
    for (const auto& component : go.components()) {
      Graphic* g = ComponentCast<Graphic>(component.get());
      if (!g) continue;
      ++drawIndex;
      if (!g->enabled() || !g->raycastTarget()) continue;
      Canvas* canvas = g->canvas();
      if (!canvas || !CanvasesEnabled(*g)) continue;
      // A canvas seen through a camera shows nothing outside that camera's viewport (a
      // letterboxed view), even where a widget reaches past the canvas's edge.
      const Camera* camera = canvas->eventCamera();
      if (camera && !camera->pixelRect().Contains(screen)) continue;
      if (!g->ContainsScreenPoint(screen)) continue;
      hits.push_back({g, camera == nullptr, canvas->sortingOrder(), drawIndex});
    }
    return true;
  };
  std::size_t rootsLeft = canvasRoots.size();
  SceneManager::Get().VisitRoots([&](const GameObject& root) {
    if (std::find(canvasRoots.begin(), canvasRoots.end(), &root) == canvasRoots.end()) return true;
    root.VisitDepthFirst(false, visit);
    return --rootsLeft > 0;
  });
  StableSort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.drawIndex > b.drawIndex;
  });
  std::vector<Graphic*> out;
  out.reserve(hits.size());
  for (const Hit& h : hits) out.push_back(h.graphic);
  return out;
}

Selectable* EventSystem::SelectableAt(Vec2 screen) {
  const auto hits = RaycastAll(screen);
  if (hits.empty()) return nullptr;
  for (const GameObject* go = &hits.front()->gameObject(); go; go = go->parentObject())
    for (Selectable* s : go->GetComponents<Selectable>())
      if (s->enabled()) return s;
  return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  if (!current()) return false;
  const InputSystem& input = InputSystem::Get();
  if (pointerId == kMousePointerId) return !RaycastAll(input.mousePosition()).empty();
  for (const Touch& t : input.touches())
    if (t.fingerId == pointerId) return !RaycastAll(t.position).empty();
  return false;
}

void EventSystem::Process() {
  const InputSystem& input = InputSystem::Get();
  if (!input.touches().empty()) {
    for (const Touch& t : input.touches()) {
      const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      HandlePointer(t.fingerId, t.phase == TouchPhase::Began, !ended, ended, t.phase == TouchPhase::Canceled,
                    t.position);
      if (!isActiveAndEnabled()) return;  // a handler switched the UI input off
    }
    return;
  }
  HandlePointer(kMousePointerId, input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0),
                false, input.mousePosition());
}

void EventSystem::HandlePointer(int id, bool began, bool held, bool ended, bool canceled, Vec2 position) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
  if (began) {
    if (it == pointers_.end()) it = pointers_.insert(pointers_.end(), Pointer{id, {}, position});
    Selectable* target = SelectableAt(position);
    it->pressed = target;
    it->lastPosition = position;
    if (target) {
      target->pressed_ = true;
      if (target->IsInteractable()) target->OnPointerDown(position);
    }
    return;
  }
  if (it == pointers_.end()) return;
  Selectable* pressed = it->pressed.get();
  const bool moved = position != it->lastPosition;
  it->lastPosition = position;
  if (held && pressed && moved && pressed->IsInteractable()) {
    pressed->OnDrag(position);
    // The handler may have switched this system off, which forgets every pointer.
    it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
  }
  if (!ended) return;
  pointers_.erase(it);
  if (!pressed) return;
  pressed->pressed_ = false;
  pressed->OnPointerUp(position);
  if (!canceled && SelectableAt(position) == pressed) pressed->OnPointerClick(position);
}

void EventSystem::OnEnable() { World::Current().GetSystem<UIPointerSystem>().Add(*this); }

void EventSystem::OnDisable() {
  if (auto* system = World::Current().FindSystem<UIPointerSystem>()) system->Remove(*this);
  for (Pointer& p : pointers_)
    if (Selectable* s = p.pressed.get()) s->pressed_ = false;
  pointers_.clear();
}

}  // namespace engine
