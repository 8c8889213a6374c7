#pragma once
// The most that the readers of outside files take from one file (ReadWholeFile's maxBytes).
// Each cap is far above the largest real file of its kind, so that no real file ever meets it: it
// is there so that a file without end (a link to /dev/zero) or one filled by a runaway program is
// refused after a bounded read instead of taking all memory. A record just under its cap is read,
// deciphered and refused in a fraction of a second.
#include <cstddef>

namespace engine::storage {

inline constexpr std::size_t kMiB = std::size_t{1} << 20;

// A record file: the Base64 of an enciphered record tree, a few KB for a whole farm (one small
// entry per item and per level). Deciphering and parsing cost a few times the file's size.
inline constexpr std::size_t kMaxRecordFileBytes = 16 * kMiB;

// A table file or a table's readable source: the shipped ones are a few hundred bytes to a few
// KB; a table with a row for every item a large game could hold is still well under a MiB.
inline constexpr std::size_t kMaxTableFileBytes = 64 * kMiB;

// A content file (scene, template, tuning, sprite atlas, animator controller, built table): the
// whole shipped content is tens of KB; a large hand-made scene stays below a few MiB.
inline constexpr std::size_t kMaxContentFileBytes = 64 * kMiB;

// A pass phrase file: one line of text.
inline constexpr std::size_t kMaxPassPhraseFileBytes = 64 * 1024;

// Any other small file read whole without a cap of its own (the settings file).
inline constexpr std::size_t kDefaultReadCap = 16 * kMiB;

}  // namespace engine::storage
