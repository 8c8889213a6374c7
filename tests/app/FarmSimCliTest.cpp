// `farm sim` run the way a user runs it: what it refuses before anything runs, what a short seeded
// run leaves behind (report, timeline, plot, the game's own files), that a seed gives the same run
// twice, and that a second run on the same data folder goes on from the saved game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ShellText.h"
#include "support/TempDir.h"
#include "support/BrowserBuild.h"

namespace {

using nlohmann::json;

struct Outcome {
  // Stays -1 when the command did not exit normally, which matches neither the 0 nor the 1 that
  // the tests expect.
  int code = -1;
  std::string out;
  std::string err;
};

using farmtest::Quoted;
using farmtest::ReadAll;

// Splits at newlines. The one that ends the text adds no empty line, so "a\nb\n" gives two lines
// and an empty text none; a blank line in between does count.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The figures of a report that depend on the wall clock or the folder, not on the game (the hours and
// minutes hold speed, frame and memory; their goods are the timeline's).
json WithoutWallClock(json report) {
  // The report came in by value, so the caller's keeps its keys. Erasing a key that is absent does
  // nothing.
  for (const char* key : {"wall_seconds", "speed", "frame_cost_us", "data_dir", "hours", "per_minute"}) report.erase(key);
  return report;
}

// A timeline without its last column, the wall-clock cost of the frames.
std::string WithoutFrameCost(const std::string& csv) {
  std::string out;
  // Cuts at the last comma, so "12,340,5.1" becomes "12,340"; the header loses its last name the
  // same way.
  for (const std::string& line : Lines(csv)) out += line.substr(0, line.rfind(',')) + "\n";
  return out;
}

// Runs the program through a shell and keeps what it leaves in a temporary folder. GoogleTest
// makes a new fixture for each test, so no test sees another's files; runs within one test share
// the folder and can build on each other.
class FarmSimCliTest : public ::testing::Test {
 protected:
  void SetUp() override { FARM_SKIP_IN_BROWSER_BUILD("runs farm as another process"); }
  Outcome Farm(const std::vector<std::string>& args) {
    // The limit is 120 s, with a kill 5 s later if the command ignores the first signal. A command
    // that hangs then comes back with a code other than 0 or 1, and the test fails instead of
    // standing still.
    std::string command = "timeout -k 5 120 " + Quoted(FARM_EXECUTABLE);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    // Each call overwrites the same two files, which is why the outcome holds their text and not
    // their paths. Input comes from /dev/null, so nothing can wait for the terminal.
    command += " >" + Quoted((dir / "stdout").string()) + " 2>" + Quoted((dir / "stderr").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    Outcome outcome;
    // std::system returns a wait status and not the exit code: on Linux an exit with 1 arrives as
    // 256, and WEXITSTATUS turns it back into 1.
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadAll(dir / "stdout");
    outcome.err = ReadAll(dir / "stderr");
    return outcome;
  }
  // Two game minutes with seed 1 on `data`, every output asked for under `name`.
  Outcome ShortRun(const std::filesystem::path& data, const std::string& name) {
    return Farm({"sim", "--minutes", "2", "--seed", "1", "--data-dir", data.string(), "--report", (dir / (name + ".json")).string(),
                 "--timeline", (dir / (name + ".csv")).string(), "--plot", (dir / (name + ".svg")).string(), "--quiet"});
  }
  // The parser throws on a missing or broken report, which fails the test at that point.
  json Report(const std::string& name) { return json::parse(ReadAll(dir / (name + ".json"))); }

  farmtest::TempDir dir;
};

// Puts each case behind `sim` and expects exit code 1, one error line with the case's reason and
// nothing on standard output. The data folder must still be missing afterwards, which shows that
// the refusal came before the run made anything.
TEST_F(FarmSimCliTest, BadOptionsAreRefusedWithOneLineBeforeAnythingRuns) {
  // A plain file where a folder is needed: once as the parent of the timeline, once as the data
  // folder itself.
  std::ofstream(dir / "a-file") << "not a folder";
  const std::string data = (dir / "data").string();
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // Values that start with a dash are joined with "=", so that they are read as the option's value
  // and not as another option. The limit of 10080 minutes is 7 * 24 * 60, and the largest seed is
  // 2^64 - 1. The name of 256 letters is one byte over the 255 that the message allows.
  const Case cases[] = {
      {{"--minutes=-5"}, "--minutes must be a positive number of game minutes, at most 10080, not \"-5\""},
      {{"--minutes", "0"}, "not \"0\""},
      {{"--minutes", "ten"}, "not \"ten\""},
      {{"--minutes", "2x"}, "not \"2x\""},
      {{"--minutes", "nan"}, "not \"nan\""},
      {{"--minutes", "20000"}, "at most 10080, not \"20000\""},
      {{"--seed", "lucky"}, "--seed must be a whole number from 0 to 18446744073709551615, not \"lucky\""},
      {{"--seed=-1"}, "not \"-1\""},
      {{"--bogus"}, "--bogus"},
      {{"--report", (dir / "missing" / "r.json").string()}, "the folder \"" + (dir / "missing").string() + "\" does not exist"},
      {{"--plot", dir.path().string()}, "is a folder, not a file"},
      {{"--timeline", (dir / "a-file" / "t.csv").string()}, "\"" + (dir / "a-file").string() + "\" is not a folder"},
      {{"--data-dir", (dir / "a-file").string()}, "--data-dir \"" + (dir / "a-file").string() + "\" is not a folder"},
      // Numbers are digits only, read the same way by every command.
      {{"--minutes", " 5"}, "not \" 5\""},
      {{"--minutes", "0x10"}, "not \"0x10\""},
      {{"--minutes", "1e1"}, "not \"1e1\""},
      {{"--minutes", ""}, "not \"\""},
      {{"--seed", " 5"}, "not \" 5\""},
      {{"--seed", "0x10"}, "not \"0x10\""},
      {{"--seed", "+5"}, "not \"+5\""},
      {{"--data-dir", (dir / std::string(256, 'd')).string()}, "is longer than 255 bytes"},
      {{"--report", (dir / std::string(300, 'r')).string()}, "is longer than 255 bytes"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"sim"};
    // A case that brings its own --data-dir must not get a second one, or the refusal could be
    // about the repeated option instead of the bad folder.
    if (c.args.front() != "--data-dir") args.insert(args.end(), {"--data-dir", data});
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const std::string& arg : args) shown += " " + arg;
    SCOPED_TRACE("farm" + shown);
    const Outcome outcome = Farm(args);
    EXPECT_EQ(outcome.code, 1);
    // With 0 as the start position rfind can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(outcome.err.rfind("error: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
    EXPECT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
    EXPECT_TRUE(outcome.out.empty()) << outcome.out;
    EXPECT_FALSE(std::filesystem::exists(data)) << "the run began before the options were checked";
  }
}

// Plays two minutes and holds the outputs against each other: the report against its own sums, the
// last timeline row against the report, the plot's marks against the unlocked areas. Amounts that
// depend on play are given as bounds or relations, so a change in the game's balance need not
// break the test.
TEST_F(FarmSimCliTest, AShortRunReportsConsistentFiguresAndLeavesTheGamesFiles) {
  const std::filesystem::path data = dir / "data";
  const Outcome outcome = ShortRun(data, "run");
  ASSERT_EQ(outcome.code, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("report   " + (dir / "run.json").string()), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("plot     " + (dir / "run.svg").string()), std::string::npos) << outcome.out;

  const json r = Report("run");
  EXPECT_DOUBLE_EQ(r["game_seconds"].get<double>(), 120.0);
  // 120 game seconds at 60 frames each make 7200 frames, give or take one.
  EXPECT_NEAR(r["frames"].get<double>(), r["game_seconds"].get<double>() * 60.0, 1.0);
  // The tolerance is one percent of the speed itself: a speed of 300 may be off by 3.
  EXPECT_NEAR(r["speed"].get<double>(), r["game_seconds"].get<double>() / r["wall_seconds"].get<double>(),
              r["speed"].get<double>() * 0.01);
  EXPECT_GT(r["coins_earned"].get<int>(), 0) << "two minutes of play sell eggs";
  EXPECT_EQ(r["coins_end"].get<int>(), r["coins_start"].get<int>() + r["coins_earned"].get<int>() - r["coins_spent"].get<int>());
  EXPECT_EQ(r["areas_unlocked"]["count"].get<std::size_t>(), r["areas_unlocked"]["ids"].size());
  EXPECT_GE(r["areas_unlocked"]["count"].get<int>(), 1) << "Farm_01's first rack is bought within two minutes";
  EXPECT_GT(r["feed_made"].get<int>(), 0);
  // Not an equality, since eggs that are laid but not yet sold when the run ends make the first
  // figure larger.
  EXPECT_GE(r["eggs_laid"].get<int>(), r["boxes_sold"].get<int>()) << "every box sold held an egg";
  EXPECT_GT(r["boxes_sold"].get<int>(), 0);
  EXPECT_EQ(r["level_id"].get<int>(), 3010101);
  EXPECT_LE(r["frame_cost_us"]["median"].get<double>(), r["frame_cost_us"]["p99"].get<double>());
  ASSERT_TRUE(r["first_unlock_seconds"].is_number());
  EXPECT_LE(r["first_unlock_seconds"].get<double>(), 120.0);
  EXPECT_EQ(r["upgrades"].size(), 8u);
  int bought = 0;
  // Sums the levels gained per type, so levels that were there at the start do not count: 0 to 2
  // and 1 to 2 make 3 bought.
  for (const auto& [type, level] : r["upgrades"].items()) bought += level.get<int>() - r["upgrades_start"][type].get<int>();
  EXPECT_EQ(bought, r["upgrades_bought"].get<int>());
  EXPECT_EQ(r["developer_controls_pressed"].get<int>(), 0) << "the player's build: no developer control";
  // Areas opening on the same frame share one sound.
  EXPECT_GE(r["sounds"]["unlock"].get<int>(), 1);
  // With three areas of which two open on one frame, the sound plays twice: at least 1 and at most
  // 3.
  EXPECT_LE(r["sounds"]["unlock"].get<int>(), r["areas_unlocked"]["count"].get<int>());
  EXPECT_GT(r["sounds"]["coin"].get<int>(), 0);
  EXPECT_GT(r["sounds"]["truck"].get<int>(), 0);

  // One row per game second, which ends where the report ends.
  const std::vector<std::string> rows = Lines(ReadAll(dir / "run.csv"));
  // The header and 120 rows, one for each second from 1 to 120. An assertion that stops the test,
  // because the last row is read next.
  ASSERT_EQ(rows.size(), 121u);
  EXPECT_EQ(rows.front(), "seconds,coins,coins_earned,coins_spent,areas_unlocked,upgrade_levels,goods_in_flight,goods_bound,frame_cost_us");
  std::istringstream last(rows.back());
  std::vector<std::string> cells;
  for (std::string cell; std::getline(last, cell, ',');) cells.push_back(cell);
  // Stops the test when a column is missing, since the checks that follow read cells by fixed
  // index in the header's order.
  ASSERT_EQ(cells.size(), 9u);
  EXPECT_EQ(cells[0], "120");
  EXPECT_LE(std::stoi(cells[6]), std::stoi(cells[7])) << "goods alive within the farm's bound";
  EXPECT_EQ(std::stoi(cells[1]), r["coins_end"].get<int>());
  EXPECT_EQ(std::stoi(cells[2]), r["coins_earned"].get<int>());
  EXPECT_EQ(std::stoi(cells[3]), r["coins_spent"].get<int>());
  EXPECT_EQ(std::stoi(cells[4]), r["areas_unlocked"]["count"].get<int>());

  const std::string svg = ReadAll(dir / "run.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  std::size_t curves = 0;
  // The search goes on one character after the last match; starting at the match itself would find
  // it again without end.
  for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++curves;
  EXPECT_EQ(curves, 2u) << "coins and coins earned";
  // The mark's text is searched for together with the brackets around it, so area 12 is not taken
  // as found in a label for area 123.
  for (const auto& id : r["areas_unlocked"]["ids"])
    EXPECT_NE(svg.find(">unlock " + std::to_string(id.get<int>()) + "<"), std::string::npos) << "a labelled mark per unlock";

  // The game's own files: its log, the record and its backup, the analytics journals.
  EXPECT_NE(ReadAll(data / "Debug.log").find("GameController.GamePlaying()"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "SaveData_1"));
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "SaveData_1_BackUp"));
  const std::string journal = ReadAll(data / "analytics" / "gameanalytics.jsonl");
  EXPECT_NE(journal.find("event_start_game"), std::string::npos) << journal;
  EXPECT_NE(journal.find("event_start_level1"), std::string::npos) << journal;
}

// Each run gets a data folder of its own. On a shared one the second would load the first's save
// and start from other figures, whatever the seed.
TEST_F(FarmSimCliTest, TheSameSeedPlaysTheSameGame) {
  ASSERT_EQ(ShortRun(dir / "one", "one").code, 0);
  ASSERT_EQ(ShortRun(dir / "two", "two").code, 0);
  EXPECT_EQ(WithoutWallClock(Report("one")), WithoutWallClock(Report("two")));
  EXPECT_EQ(WithoutFrameCost(ReadAll(dir / "one.csv")), WithoutFrameCost(ReadAll(dir / "two.csv")));
}

// Compares the state at the end of the first run with the start of the second, which shows that
// coins, open areas and upgrades all pass through the saved game.
TEST_F(FarmSimCliTest, ASecondRunOnTheSameDataFolderGoesOnFromTheSavedGame) {
  const std::filesystem::path data = dir / "data";
  ASSERT_EQ(ShortRun(data, "first").code, 0);
  ASSERT_EQ(ShortRun(data, "second").code, 0);
  const json first = Report("first");
  const json second = Report("second");
  EXPECT_EQ(second["coins_start"], first["coins_end"]);
  EXPECT_EQ(second["areas_open_start"], first["areas_open_end"]);
  EXPECT_EQ(second["upgrades_start"], first["upgrades"]);
  // Strictly more areas than the first run began with; otherwise the equalities could hold even if
  // nothing had been bought.
  EXPECT_GT(second["areas_open_start"].size(), Report("first")["areas_open_start"].size()) << "the first run bought an area";

  // Reads the record back through the program's own decoder, so the file on disk is checked as
  // well as the state the next run took from it.
  const Outcome decoded = Farm({"save", "decode", (data / "SaveData_1").string()});
  ASSERT_EQ(decoded.code, 0) << decoded.err;
  EXPECT_EQ(json::parse(decoded.out)["otherRecord"]["m_isFirstGame"], false);
}

}  // namespace

namespace {

// The data folder's files are the game's own: a FIFO in place of "Debug.log" must not hold up the
// start (the time limit of Farm() is the guard), and a link there must not be followed (it would
// empty and overwrite whatever it points at, outside the data folder). The run goes on without a
// log file and says so once.
TEST_F(FarmSimCliTest, ADebugLogThatIsAFifoOrALinkIsLeftAloneAndTheRunGoesOn) {
  // Lies beside the data folders, not in them, and its text is compared after the loop: a run that
  // wrote through the link would change it.
  const std::filesystem::path outside = dir / "precious.txt";
  std::ofstream(outside) << "the user's own file\n";
  struct Case {
    const char* label;
    std::function<void(const std::filesystem::path&)> make;
    std::string says;
  };
  // An ASSERT inside a lambda leaves only that lambda, not the test, and it needs a void return
  // type. `outside` is captured by reference and lives until the test ends.
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a FIFO"},
      {"a link outside", [&](const std::filesystem::path& p) { std::filesystem::create_symlink(outside, p); },
       "it is a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A folder for each case, so that neither meets the other's save. The label makes names with
    // spaces, such as "data-a FIFO", which the quoting in Farm() has to carry through the shell.
    const std::filesystem::path data = dir / (std::string("data-") + c.label);
    std::filesystem::create_directories(data);
    c.make(data / "Debug.log");
    // Half a minute of game time, 30 s, is enough for a farm to come up and be saved.
    const Outcome outcome = Farm({"sim", "--minutes", "0.5", "--data-dir", data.string(), "--quiet"});
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_TRUE(std::filesystem::exists(data / "SaveData_1")) << "the game played and saved";
    const auto lines = Lines(outcome.err);
    // Exactly one line, though the run goes on for many frames: the warning must not come back
    // with each attempt to log. It also guards the index used next.
    ASSERT_EQ(lines.size(), 1u) << outcome.err;
    EXPECT_EQ(lines[0].rfind("warning: Debug.log is not written: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
  EXPECT_EQ(ReadAll(outside), "the user's own file\n");
  // The link has to be there still: a run that put a regular file in its place would leave the
  // outside file unchanged and pass the check before this one.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "data-a link outside" / "Debug.log"));
}

// A report or trace that names a FIFO nobody reads is refused with one line, not waited on.
TEST_F(FarmSimCliTest, AReportOrTraceThatIsAFifoWithoutAReaderIsRefusedNotWaitedOn) {
  const std::filesystem::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const char* option : {"--trace", "--report", "--timeline", "--plot"}) {
    SCOPED_TRACE(option);
    const Outcome outcome = Farm({"sim", "--minutes", "0.2", "--data-dir", (dir / "data").string(), "--quiet", option, fifo.string()});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_NE(outcome.err.find("could not write '" + fifo.string() + "': it is a FIFO that nobody reads"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
    // Also keeps the rounds alike: had one option replaced the FIFO with a regular file, the next
    // would have nothing to refuse.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  }
}

}  // namespace
