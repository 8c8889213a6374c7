#pragma once
// Build-switch names, and whether any of a list of type names is known to this build.
//
// C++ has no run-time list of the types a program defines, so "a type exists" means: its name
// was registered here, or it is a component type registered for content (ComponentRegistry).
// Code that wants a plain class to be findable registers its full name once at start-up.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class Define {
 public:
  static constexpr const char* ENABLE_DEBUG = "ENABLE_DEBUG";
  // The switch that selects the scriptable rendering set-up.
  static constexpr const char* ENABLE_RENDER_PIPELINE = "ENABLE_RENDER_PIPELINE";

  // False for no names; true as soon as one of them is a known type name.
  static bool TypeExists(const std::vector<std::string>& typeNames);
  static bool TypeExists(std::initializer_list<std::string_view> typeNames);
  static void RegisterType(std::string fullName);
  static bool IsRegistered(std::string_view fullName);
};
