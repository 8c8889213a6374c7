#pragma once
// What a `farm sim` run is asked to do, and the checks made before anything runs: a run that could
// not write its report after an hour of play would be an hour lost.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sim {

// The longest run: a week of game time. The timeline keeps a row per game second.
inline constexpr double kMaxMinutes = 7 * 24 * 60;

struct SimOptions {
  double minutes = 20.0;                 // game time to play
  std::uint64_t seed = 1;                // the world's and the player's random choices
  std::filesystem::path dataDir;         // empty: a fresh temporary folder
  std::filesystem::path report;          // JSON report; empty: none
  std::filesystem::path timeline;        // CSV, one row per game second; empty: none
  std::filesystem::path plot;            // SVG chart; empty: none
  std::filesystem::path trace;           // the player's errands, one line each; empty: none
  bool quiet = false;                    // no progress bar
};

// Parses a duration in game minutes: a positive decimal number up to kMaxMinutes, digits and one
// point only (KV::ParseDecimalNumber: no spaces, no hex, no exponent). Nothing for anything else.
std::optional<double> ParseMinutes(const std::string& text);
// Parses a seed: a whole number from 0 to 2^64 - 1, digits only (a minus sign is not wrapped round).
std::optional<std::uint64_t> ParseSeed(const std::string& text);

// The first reason the options cannot be run, as one line without a trailing newline; nothing when
// they can. Checks that every output file can be written (its folder exists and is writable, it is
// not a folder itself) and that the data folder is a folder or can be made one. Changes nothing on
// the disk.
std::optional<std::string> CheckSimOptions(const SimOptions& options);

}  // namespace sim
