#pragma once
// Composite formatting for every log line and game text: "{0}", "{1,5}", "{0:d2}", "{{" and "}}".
// Values print as the game's scripting language prints them: True/False, floats in their shortest
// round-trip form, enums by name (through an ADL `ToString(E)` when one exists) or, without a name, by
// number.
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KV {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One formattable value, already reduced to what the formatter needs.
class FormatArg {
 public:
  enum class Kind { Text, Signed, Unsigned, Float, Double, Bool };
  Kind kind = Kind::Text;
  std::string text;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0.0;
  bool b = false;

  // The value's text under a format string such as "d2", "D3", "F2", "X" ("" for the plain form).
  std::string Render(std::string_view spec) const;
};

std::string FloatToText(float value);
std::string DoubleToText(double value);
inline const char* BoolToText(bool v) { return v ? "True" : "False"; }

template <class T>
FormatArg MakeFormatArg(const T& value) {
  FormatArg a;
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    a.kind = FormatArg::Kind::Bool;
    a.b = value;
  } else if constexpr (std::is_same_v<D, char>) {
    a.text = std::string(1, value);  // a character, not its code (bytes of other widths stay numbers)
  } else if constexpr (std::is_enum_v<D>) {
    if constexpr (requires { { ToString(value) } -> std::convertible_to<std::string_view>; })
      a.text = std::string(ToString(value));
    // A value without a name (a cast from a number) prints as that number.
    if (a.text.empty()) {
      if constexpr (std::is_signed_v<std::underlying_type_t<D>>) {
        a.kind = FormatArg::Kind::Signed;
        a.i = static_cast<std::int64_t>(value);
      } else {
        a.kind = FormatArg::Kind::Unsigned;
        a.u = static_cast<std::uint64_t>(value);
      }
    }
  } else if constexpr (std::is_same_v<D, float>) {
    a.kind = FormatArg::Kind::Float;
    a.d = value;
  } else if constexpr (std::is_floating_point_v<D>) {
    a.kind = FormatArg::Kind::Double;
    a.d = static_cast<double>(value);
  } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
    a.kind = FormatArg::Kind::Signed;
    a.i = value;
  } else if constexpr (std::is_integral_v<D>) {
    a.kind = FormatArg::Kind::Unsigned;
    a.u = value;
  } else if constexpr (std::is_convertible_v<const T&, const char*> && !std::is_array_v<T>) {
    if (value) a.text = value;  // a null text prints as empty text
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    a.text = std::string(std::string_view(value));
  } else if constexpr (std::is_null_pointer_v<D>) {
    // nothing prints as empty text
  } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
    a.text = value.ToString();
  } else {
    static_assert(sizeof(T) == 0, "KV::Format: this type has no text form");
  }
  return a;
}

// Fills `format` with `args`. A placeholder whose index has no argument or a malformed brace
// fails with FormatError, as the scripting language's formatter does.
std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatArgs(format, std::vector<FormatArg>{MakeFormatArg(args)...});
}

// The plain text of one value: ToText(true) == "True", ToText(0.1f) == "0.1".
template <class T>
std::string ToText(const T& value) {
  return MakeFormatArg(value).Render("");
}

}  // namespace KV
