// farm sim [--minutes M] [--seed S] [--data-dir D] [--report FILE] [--timeline FILE] [--plot FILE]
//          [--trace FILE] [--quiet]
//
// Plays the game headless with the built-in player for M minutes of game time, as fast as the
// machine runs, then quits it as a person would (so everything is saved). Every option is checked
// before anything runs; a bad one is refused with one line.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/Commands.h"
#include "platform/storage/files/FolderSyncError.h"
#include "platform/storage/files/NamedOutput.h"
#include "save/SavePoint.h"
#include "sim/PlotSvg.h"
#include "sim/SimOptions.h"
#include "sim/SimReport.h"
#include "sim/SimRun.h"
#include "sim/SimSummary.h"

namespace {

struct SimArgs {
  std::string minutes = "20";
  std::string seed = "1";
  std::string dataDir;
  std::string report;
  std::string timeline;
  std::string plot;
  std::string trace;
  bool quiet = false;
};

[[noreturn]] void Fail(const std::string& reason) {
  std::cerr << "error: " << reason << "\n";
  throw CLI::RuntimeError(kExitFailure);
}

// A fresh folder of its own under the system's temporary folder.
std::filesystem::path FreshDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "farm-sim-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) Fail("no temporary data folder could be made");
  return pattern;
}

// Written as named: a regular file is replaced atomically, a device or FIFO is written into, a
// FIFO nobody reads is refused at once instead of waited on.
void WriteFile(const std::filesystem::path& file, const char* what,
               const std::function<void(std::ostream&)>& write) {
  if (file.empty()) return;
  std::ostringstream out;
  write(out);
  try {
    engine::storage::WriteNamedFile(file, out.str());
  } catch (const engine::storage::FolderSyncError&) {
    // The file is complete; only its surviving a power cut is in doubt, which a report can bear.
  } catch (const std::exception& failure) {
    Fail(std::string("the ") + what + " \"" + file.string() + "\" could not be written: " + failure.what());
  }
}

void Run(const SimArgs& args) {
  sim::SimOptions options;
  const std::optional<double> minutes = sim::ParseMinutes(args.minutes);
  if (!minutes)
    Fail("--minutes must be a positive number of game minutes, at most " + std::to_string(static_cast<int>(sim::kMaxMinutes)) +
         ", not \"" + args.minutes + "\"");
  const std::optional<std::uint64_t> seed = sim::ParseSeed(args.seed);
  if (!seed) Fail("--seed must be a whole number from 0 to 18446744073709551615, not \"" + args.seed + "\"");
  options.minutes = *minutes;
  options.seed = *seed;
  options.dataDir = args.dataDir;
  options.report = args.report;
  options.timeline = args.timeline;
  options.plot = args.plot;
  options.trace = args.trace;
  options.quiet = args.quiet;
  if (auto bad = sim::CheckSimOptions(options)) Fail(*bad);
  if (options.dataDir.empty()) options.dataDir = FreshDataDir();

  const bool terminal = ::isatty(STDERR_FILENO) == 1;
  sim::SimResult result = sim::RunSim(options, std::cerr, terminal && !options.quiet);
  if (!result.played) Fail(result.error);
  WriteFile(options.report, "report", [&](std::ostream& out) { sim::WriteReportJson(result.report, out); });
  WriteFile(options.timeline, "timeline", [&](std::ostream& out) { sim::WriteTimelineCsv(result.report, out); });
  WriteFile(options.plot, "plot", [&](std::ostream& out) { sim::WritePlotSvg(result.report, out); });
  if (!result.ok) Fail(result.error);
  sim::WriteSummary(result.report, options, std::cout);
  if (const auto& problem = SavePoint::FinalProblem()) {
    std::cerr << "error: the game's last save failed: " << *problem << "\n";
    throw CLI::RuntimeError(kExitNotSaved);
  }
}

}  // namespace

void AddSimCommand(CLI::App& app) {
  auto args = std::make_shared<SimArgs>();
  CLI::App* sim = app.add_subcommand("sim", "Play the game headless with the built-in player");
  sim->add_option("--minutes", args->minutes, "game minutes to play (default 20)");
  sim->add_option("--seed", args->seed, "seed of the world's and the player's random choices (default 1)");
  sim->add_option("--data-dir", args->dataDir, "the player's data folder (default: a fresh temporary folder)");
  sim->add_option("--report", args->report, "write the report here (JSON)");
  sim->add_option("--timeline", args->timeline, "write one row per game second here (CSV)");
  sim->add_option("--plot", args->plot, "write a chart of coins, unlocks and upgrades here (SVG)");
  sim->add_option("--trace", args->trace, "write each errand of the player here, with the rule that chose it");
  sim->add_flag("--quiet", args->quiet, "no progress bar");
  sim->callback([args] { Run(*args); });
}
