#include "platform/view/ViewRegistry.h"

namespace engine {

ViewRegistry& ViewRegistry::Current() { return World::Current().GetSystem<ViewRegistry>(); }

ViewRegistry::~ViewRegistry() {
  // Views that outlive their world's systems must not reach back into this one.
  for (ViewListing* l : shapes_.listings)
    if (l) l->registry = nullptr;
  for (ViewListing* l : texts_.listings)
    if (l) l->registry = nullptr;
}

template <class T>
void ViewRegistry::AddTo(List<T>& list, T& view, ViewListing& listing) {
  listing.registry = this;
  listing.index = list.items.size();
  list.items.push_back(&view);
  list.listings.push_back(&listing);
}

template <class T>
void ViewRegistry::RemoveFrom(List<T>& list, ViewListing& listing) {
  // A hole keeps the order of the others; the list is packed once holes are half of it, so a
  // removal costs little however long the list.
  list.items[listing.index] = nullptr;
  list.listings[listing.index] = nullptr;
  listing.registry = nullptr;
  if (++list.holes * 2 < list.items.size() + 16) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    if (!list.items[i]) continue;
    list.items[kept] = list.items[i];
    list.listings[kept] = list.listings[i];
    list.listings[kept]->index = kept;
    ++kept;
  }
  list.items.resize(kept);
  list.listings.resize(kept);
  list.holes = 0;
}

void ViewRegistry::Add(MeshView& view, ViewListing& listing) { AddTo(shapes_, view, listing); }
void ViewRegistry::Add(WorldText& text, ViewListing& listing) { AddTo(texts_, text, listing); }
void ViewRegistry::Remove(MeshView&, ViewListing& listing) { RemoveFrom(shapes_, listing); }
void ViewRegistry::Remove(WorldText&, ViewListing& listing) { RemoveFrom(texts_, listing); }

}  // namespace engine
