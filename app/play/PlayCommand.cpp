// farm play [--size WxH] [--data-dir DIR] [--screenshot FILE --frames N] [--moments DIR] [--autoplay] [--dev] [--stats]
//
// The desktop game. --screenshot and --frames may be given several times in pairs: each picture is
// taken after its frame; the run ends after the last frame given.
#include <algorithm>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/play/PlayOptions.h"
#include "app/play/PlaySession.h"
#include "runtime/util/CommandLineNumber.h"
#include "runtime/util/CommandLinePath.h"

namespace {

// Numbers stay text here, so that ToOptions parses them and words the refusal itself instead of
// CLI11.
struct PlayArgs {
  std::string size;
  std::string dataDir;
  std::vector<std::string> screenshots;
  std::vector<std::string> frames;
  std::string moments;
  bool autoplay = false;
  bool developer = false;
  bool stats = false;
  std::string seed = "1";
  bool sizeGiven = false;
  std::string font;
  std::string cjkFont;
};

// Throws through CLI11's parse to main, which returns the code unchanged. Since it never returns,
// callers may dereference an optional right after checking it.
[[noreturn]] void Fail(const std::string& line) {
  std::cerr << "error: " << line << "\n";
  throw CLI::RuntimeError(kExitFailure);
}

void CheckLength(const char* option, const std::string& path) {
  if (auto tooLong = KV::CheckPathLength(option, path)) Fail(*tooLong);
}

// Checks and converts the arguments before RunPlay is called, so a bad one ends the command before
// the game starts. The first problem found is the one reported.
PlayOptions ToOptions(const PlayArgs& args) {
  PlayOptions options;
  // Without --size, the width and height defaults of PlayOptions stay in force.
  if (args.sizeGiven) {
    const auto size = ParseWindowSize(args.size);
    if (!size) Fail("--size needs two positive whole numbers as WxH (like 540x960), not \"" + args.size + "\"");
    options.width = size->first;
    options.height = size->second;
    options.sizeGiven = true;
  }
  // More frames than screenshots is allowed: the extra ones only lengthen the run.
  if (args.screenshots.size() > args.frames.size())
    Fail("each --screenshot needs a --frames saying after which frame to take it");
  std::vector<int> frames;
  for (const std::string& text : args.frames) {
    // The upper limit keeps the cast to int below from losing digits.
    const auto n = KV::ParseWholeNumber(text, std::numeric_limits<int>::max());
    if (!n || *n == 0) Fail("--frames needs a positive whole number of frames, not \"" + text + "\"");
    frames.push_back(static_cast<int>(*n));
  }
  // Pairs by position among options of the same kind, not by closeness on the command line. The
  // check above guarantees that frames[i] exists.
  for (std::size_t i = 0; i < args.screenshots.size(); ++i) {
    CheckLength("--screenshot", args.screenshots[i]);
    options.screenshots.push_back({frames[i], args.screenshots[i]});
  }
  // The largest value wins, whatever the order: one screenshot with --frames 60 --frames 300 is
  // taken after frame 60, and the run ends after 300. With no --frames, the default of PlayOptions
  // stays.
  for (int n : frames) options.frames = std::max(options.frames, n);
  // No limit is passed, unlike for the frames, as the seed may use the full 64-bit range.
  const auto seed = KV::ParseWholeNumber(args.seed);
  if (!seed) Fail("--seed must be a whole number from 0 to 18446744073709551615, not \"" + args.seed + "\"");
  CheckLength("--data-dir", args.dataDir);
  CheckLength("--moments", args.moments);
  CheckLength("--font", args.font);
  CheckLength("--cjk-font", args.cjkFont);
  options.dataDir = args.dataDir;
  options.momentsDir = args.moments;
  options.autoplay = args.autoplay;
  options.developer = args.developer;
  options.stats = args.stats;
  options.seed = *seed;
  options.font = args.font;
  options.cjkFont = args.cjkFont;
  return options;
}

}  // namespace

void AddPlayCommands(CLI::App& app) {
  // Shared with the callbacks by value, because they run during parse in main, after this function
  // has returned and its locals are gone.
  auto args = std::make_shared<PlayArgs>();
  CLI::App* play = app.add_subcommand("play", "Play the game in a window");
  play->add_option("--size", args->size, "window size in pixels, WxH (default 540x960, a portrait phone)")
      ->each([args](const std::string&) { args->sizeGiven = true; });
  play->add_option("--data-dir", args->dataDir, "folder for saves and settings (default: $XDG_DATA_HOME/farm)");
  play->add_option("--screenshot", args->screenshots, "write a PNG of the frame given by the matching --frames");
  play->add_option("--frames", args->frames, "run this many frames of 1/60 s, as fast as they draw, then quit");
  play->add_option("--moments", args->moments,
                   "write loading, prepare, play, upgrade, settings and win pictures here as those moments come, each with the widgets shown");
  play->add_flag("--autoplay", args->autoplay, "let the built-in player play");
  play->add_flag("--dev", args->developer,
                 "show the developer's controls: Lose and the coin buttons while playing, the debug panel before");
  play->add_flag("--stats", args->stats, "print the median frame time, split into logic and drawing, at the end");
  play->add_option("--seed", args->seed, "seed of the game's randomness");
  play->add_option("--font", args->font, "TrueType font for the texts (default DejaVu Sans)");
  play->add_option("--cjk-font", args->cjkFont, "font merged in for Chinese (default WenQuanYi Micro Hei)");
  // Runs once CLI11 has parsed the subcommand's options, so args is filled by then. A non-zero
  // result is thrown as RuntimeError, the one error type whose code main passes on; other CLI11
  // errors become kExitFailure.
  play->callback([args] {
    const int code = RunPlay(ToOptions(*args));
    if (code != 0) throw CLI::RuntimeError(code);
  });
}
