#pragma once
// Every instance of a component type alive now, in the order they were made: what a type asked for
// all its instances (the main camera, the canvases, the effects, the ground) keeps instead of a walk
// of every object. The type adds itself in its constructor and removes itself in its destructor.
#include <vector>

namespace engine {

template <class T>
class LiveList {
 public:
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) { std::erase(Items(), item); }
  static const std::vector<T*>& All() { return Items(); }

 private:
  static std::vector<T*>& Items() {
    static auto* items = new std::vector<T*>();  // never destroyed: instances may outlive statics
    return *items;
  }
};

}  // namespace engine
