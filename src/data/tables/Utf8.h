#pragma once

#include <string>
#include <string_view>

// Table texts are UTF-8. Text read from a file is made valid the way a UTF-16 string type decodes it:
// each maximal ill-formed subsequence becomes one U+FFFD.
bool IsValidUtf8(std::string_view text);
std::string ReplaceInvalidUtf8(std::string_view text);
