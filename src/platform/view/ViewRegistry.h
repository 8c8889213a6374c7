#pragma once
// The MeshViews and WorldTexts of a world that are active and enabled, kept by their OnEnable and
// OnDisable, in the order they became so: a renderer reads what it draws from here instead of
// walking every object of the scenes each frame (a late farm holds thousands of objects, most of
// them standing still).
#include <cstddef>
#include <span>
#include <vector>

#include "platform/loop/World.h"

namespace engine {

class MeshView;
class WorldText;
class ViewRegistry;

// Where a view sits in its registry's list; none while it is not listed.
// A copy of a view is not listed until it is enabled itself.
struct ViewListing {
  ViewRegistry* registry = nullptr;
  std::size_t index = 0;
  ViewListing() = default;
  ViewListing(const ViewListing&) {}
  ViewListing& operator=(const ViewListing&) { return *this; }
};

class ViewRegistry final : public System {
 public:
  ViewRegistry() = default;
  ~ViewRegistry() override;
  ViewRegistry(const ViewRegistry&) = delete;
  ViewRegistry& operator=(const ViewRegistry&) = delete;

  // The current world's (made on first use).
  static ViewRegistry& Current();

  // Entries may be null (views that left since the list was last packed): skip them.
  std::span<MeshView* const> shapes() const { return shapes_.items; }
  std::span<WorldText* const> texts() const { return texts_.items; }
  std::size_t shapeCount() const { return shapes_.items.size() - shapes_.holes; }
  std::size_t textCount() const { return texts_.items.size() - texts_.holes; }

  void Add(MeshView& view, ViewListing& listing);
  void Add(WorldText& text, ViewListing& listing);
  // Takes out a listed view (listing.registry == this).
  void Remove(MeshView& view, ViewListing& listing);
  void Remove(WorldText& text, ViewListing& listing);

 private:
  template <class T>
  struct List {
    std::vector<T*> items;
    std::vector<ViewListing*> listings;  // beside items
    std::size_t holes = 0;
  };
  template <class T>
  void AddTo(List<T>& list, T& view, ViewListing& listing);
  template <class T>
  void RemoveFrom(List<T>& list, ViewListing& listing);

  List<MeshView> shapes_;
  List<WorldText> texts_;
};

}  // namespace engine
