// `farm play` in a window on a virtual display (Xvfb, Mesa's software renderer): a minute of the
// built-in player's play with pictures of the loading screen, the preparation panel, the farm in
// play and an open upgrade panel; the farm as it was after closing and starting again; and the
// bad starts, each one line.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/ShellText.h"
#include "support/GlChildEnv.h"
#include "support/TempDir.h"
#include "support/BrowserBuild.h"

namespace {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// The names of the developer's controls, as the moments' widget lists give them.
const char* const kDeveloperControls[] = {"/LoseBtn", "/AddCoinBtn", "/ReduceCoinBtn", "/DebugBtn", "Debug/Root"};

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

using farmtest::Quoted;
using farmtest::ReadAll;

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// A picture as the test reads it: rows from the top, three bytes a pixel.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  explicit Picture(const std::filesystem::path& file) {
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
    if (!data) return;
    rgb.assign(data, data + static_cast<std::size_t>(width) * height * 3);
    stbi_image_free(data);
  }
  bool ok() const { return !rgb.empty(); }
  // Visits the pixels of a band of rows and columns given as fractions of the picture.
  template <class Visit>
  void Each(double top, double bottom, double left, double right, Visit&& visit) const {
    for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y)
      for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x) {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        visit(p[0], p[1], p[2]);
      }
  }
  // Colours (8 levels a channel) that cover at least a 500th of the band: more than a blank frame.
  int DistinctColours(double top, double bottom, double left = 0.0, double right = 1.0) const {
    std::vector<int> bins(512, 0);
    int total = 0;
    Each(top, bottom, left, right, [&](int r, int g, int b) {
      ++bins[static_cast<std::size_t>((r >> 5) * 64 + (g >> 5) * 8 + (b >> 5))];
      ++total;
    });
    int distinct = 0;
    for (int n : bins) distinct += n * 500 >= total ? 1 : 0;
    return distinct;
  }
  // The share of the band's pixels that `match` takes.
  template <class Match>
  double Share(double top, double bottom, double left, double right, Match&& match) const {
    int hit = 0, total = 0;
    Each(top, bottom, left, right, [&](int r, int g, int b) {
      hit += match(r, g, b) ? 1 : 0;
      ++total;
    });
    return total ? static_cast<double>(hit) / total : 0.0;
  }
};

class FarmPlayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FARM_SKIP_IN_BROWSER_BUILD("a desktop window, in another process");
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (./run installs it)";
  }
  // Runs `farm` with `args`, on a virtual display unless `display` is false (then with none).
  Outcome Farm(const std::vector<std::string>& args, bool display = true, const std::string& env = "") {
    std::string command = env + " timeout -k 5 240 ";
    if (display) command += "xvfb-run -a -s '-screen 0 1024x768x24' ";
    else command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + command;
    command = farmtest::kGlChildEnv + command;
    command += Quoted(FARM_EXECUTABLE);
    for (const std::string& arg : args) command += " " + Quoted(arg);
    command += " >" + Quoted((dir / "stdout").string()) + " 2>" + Quoted((dir / "stderr").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    Outcome o;
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = ReadAll(dir / "stdout");
    o.err = ReadAll(dir / "stderr");
    return o;
  }
  // "coins N, areas open A of T" from the --stats line.
  static std::string FarmState(const std::string& out) {
    std::smatch m;
    const std::regex state("coins -?[0-9]+, areas open [0-9]+ of [0-9]+");
    return std::regex_search(out, m, state) ? m.str() : std::string("no stats line in: " + out);
  }

  // A farm played for three minutes by farm sim, then `coins` written into its record.
  void PlayThreeMinutesThenGiveCoins(const std::string& data, int coins) {
    ASSERT_EQ(Farm({"sim", "--minutes", "3", "--quiet", "--data-dir", data}, false).code, 0);
    const Outcome decoded = Farm({"save", "decode", data + "/SaveData_1"}, false);
    ASSERT_EQ(decoded.code, 0) << decoded.err;
    nlohmann::json record = nlohmann::json::parse(decoded.out);
    for (auto& item : record["bag"]["items"])
      if (item["itemID"] == 2010101) item["count"] = coins;
    std::ofstream(dir / "record.json") << record.dump();
    ASSERT_EQ(Farm({"save", "encode", (dir / "record.json").string(), "-o", data + "/SaveData_1"}, false).code, 0);
  }

  farmtest::TempDir dir;
};

TEST_F(FarmPlayWindowTest, AMinuteOfPlayShowsEachMomentAndTheFarmComesBackAfterClosing) {
  const std::string data = (dir / "data").string(), shots = (dir / "shots").string();
  // 3600 frames of 1/60 s: a minute of game time, at a small phone's size to keep it quick.
  const Outcome played = Farm({"play", "--autoplay", "--frames", "3600", "--size", "360x640", "--data-dir", data,
                               "--moments", shots, "--stats"});
  ASSERT_EQ(played.code, 0) << played.err;
  EXPECT_TRUE(played.err.empty()) << played.err;

  const Picture loading(dir / "shots" / "loading.png");
  ASSERT_TRUE(loading.ok()) << "no picture of the loading screen";
  EXPECT_EQ(loading.width, 360);
  EXPECT_EQ(loading.height, 640);
  // The bar under way: its fill and the rest of it, in the lower part of the screen.
  EXPECT_GT(loading.Share(0.78, 0.88, 0.1, 0.9, [](int r, int g, int b) { return r > 200 && g > 150 && b < 120; }), 0.02);
  EXPECT_GT(loading.Share(0.78, 0.88, 0.1, 0.9, [](int r, int g, int b) { return r < 90 && g < 110 && b < 80; }), 0.02);
  // The title: white letters on the loading screen's colour.
  EXPECT_GT(loading.Share(0.3, 0.45, 0.0, 1.0, [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; }), 0.005);
  EXPECT_GE(loading.DistinctColours(0.3, 0.45), 2);

  const Picture prepare(dir / "shots" / "prepare.png");
  ASSERT_TRUE(prepare.ok()) << "no picture of the preparation panel";
  EXPECT_GE(prepare.DistinctColours(0.3, 0.6), 10) << "the farm, lit and shaded, behind the panel";
  // The start button's green across the lower middle.
  EXPECT_GT(prepare.Share(0.7, 0.86, 0.25, 0.75, [](int r, int g, int b) { return g > r + 50 && g > b + 50 && g > 140; }),
            0.2);

  const Picture play(dir / "shots" / "play.png");
  ASSERT_TRUE(play.ok()) << "no picture of the farm in play with goods on their way";
  EXPECT_GE(play.DistinctColours(0.2, 0.8), 10);
  // Not the preparation screen again: the panel is gone and the farmer has gone his way.
  int differing = 0, total = 0;
  for (std::size_t i = 0; i + 2 < play.rgb.size(); i += 3, ++total)
    differing += std::abs(play.rgb[i] - prepare.rgb[i]) + std::abs(play.rgb[i + 1] - prepare.rgb[i + 1]) > 60 ? 1 : 0;
  EXPECT_GT(differing, total / 10);

  // What the player saw at each moment: no developer control anywhere; the settings panel was
  // opened for its picture and shows its switches.
  for (const char* moment : {"loading", "prepare", "play", "settings"}) {
    const std::vector<std::string> widgets = Lines(dir / "shots" / (std::string(moment) + ".txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(moment) + ".txt"))) << moment;
    for (const std::string& w : widgets)
      for (const char* developer : kDeveloperControls) EXPECT_EQ(w.find(developer), std::string::npos) << moment << ": " << w;
  }
  EXPECT_TRUE(Picture(dir / "shots" / "settings.png").ok());
  const std::vector<std::string> settings = Lines(dir / "shots" / "settings.txt");
  for (const char* toggle : {"Settings/Root/Box/SoundTog", "Settings/Root/Box/MusicTog", "Settings/Root/Box/VibrateTog"})
    EXPECT_NE(std::find_if(settings.begin(), settings.end(), [&](const std::string& w) { return w.ends_with(toggle); }),
              settings.end())
        << toggle;

  // Closing the window saved the farm; the next start shows it as it was.
  const std::string before = FarmState(played.out);
  const Outcome again = Farm({"play", "--frames", "30", "--size", "360x640", "--data-dir", data, "--stats"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(FarmState(again.out), before);
  EXPECT_NE(before.find("coins"), std::string::npos) << before;
}

TEST_F(FarmPlayWindowTest, TheFirstFrameOnScreenIsTheLoadingScreen) {
  const Outcome played = Farm({"play", "--frames", "1", "--screenshot", (dir / "first.png").string(), "--size", "360x640",
                               "--data-dir", (dir / "data").string()});
  ASSERT_EQ(played.code, 0) << played.err;
  const Picture first(dir / "first.png");
  ASSERT_TRUE(first.ok());
  // The loading screen's green across the screen, not a black frame while it loads.
  EXPECT_GT(first.Share(0.0, 1.0, 0.0, 1.0, [](int r, int g, int b) { return g > 150 && g > r + 30 && g > b + 50; }), 0.8);
  EXPECT_GT(first.Share(0.3, 0.45, 0.0, 1.0, [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; }), 0.005)
      << "the title";
}

// A new game's first loop with its guide: a picture at each step, the guide's marker over the
// target in every one and its arrow leading off to the feed machine at the start.
TEST_F(FarmPlayWindowTest, TheFirstLoopGuideShowsAtEachOfItsSteps) {
  const std::string shots = (dir / "shots").string();
  // 100 s of game time: the built-in player opens its first area after about 70.
  const Outcome played = Farm({"play", "--autoplay", "--frames", "6000", "--size", "360x640", "--data-dir",
                               (dir / "data").string(), "--moments", shots});
  ASSERT_EQ(played.code, 0) << played.err;
  for (const char* step : {"feed_machine", "rack_put", "box_zone", "truck", "coins", "plate"}) {
    const std::string moment = std::string("guide_") + step;
    SCOPED_TRACE(moment);
    const Picture picture(dir / "shots" / (moment + ".png"));
    ASSERT_TRUE(picture.ok()) << "no picture";
    EXPECT_GE(picture.DistinctColours(0.2, 0.8), 8);
    const std::vector<std::string> shown = Lines(dir / "shots" / (moment + ".txt"));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "FirstLoopGuide/Marker"), shown.end());
    for (const std::string& w : shown)
      for (const char* developer : kDeveloperControls) EXPECT_EQ(w.find(developer), std::string::npos) << w;
  }
  const std::vector<std::string> first = Lines(dir / "shots" / "guide_feed_machine.txt");
  EXPECT_NE(std::find(first.begin(), first.end(), "FirstLoopGuide/Arrow"), first.end());
}

TEST_F(FarmPlayWindowTest, TheDeveloperSwitchShowsTheDeveloperControls) {
  const Outcome played = Farm({"play", "--dev", "--frames", "300", "--size", "360x640", "--data-dir",
                               (dir / "data").string(), "--moments", (dir / "shots").string()});
  ASSERT_EQ(played.code, 0) << played.err;
  const std::vector<std::string> widgets = Lines(dir / "shots" / "prepare.txt");
  EXPECT_NE(std::find_if(widgets.begin(), widgets.end(), [](const std::string& w) { return w.ends_with("/DebugBtn"); }),
            widgets.end())
      << "the debug button shows while preparing";
}

TEST_F(FarmPlayWindowTest, AFarmCompletedInPlayShowsTheWinButtonAndNextBringsTheNextFarm) {
  // Farm_01 played by farm sim until its last area is a few seconds of play away, then in the
  // window by the built-in player of the player's build. A first run finds when seed 1 opens it
  // (the same seed plays the same game), so the balance of the content can change.
  const std::string data = (dir / "data").string(), shots = (dir / "shots").string();
  ASSERT_EQ(Farm({"sim", "--minutes", "60", "--quiet", "--data-dir", (dir / "ref").string(), "--report",
                  (dir / "ref.json").string()},
                 false)
                .code,
            0);
  const nlohmann::json ref = nlohmann::json::parse(std::ifstream(dir / "ref.json"));
  ASSERT_FALSE(ref["farms"][0]["all_unlocked_seconds"].is_null()) << "seed 1 opens all of Farm_01 within an hour";
  const double opened =
      ref["farms"][0]["entered_seconds"].get<double>() + ref["farms"][0]["all_unlocked_seconds"].get<double>();
  ASSERT_EQ(Farm({"sim", "--minutes", std::to_string((opened - 2.0) / 60.0), "--quiet", "--data-dir", data, "--report",
                  (dir / "sim.json").string()},
                 false)
                .code,
            0);
  std::ifstream report(dir / "sim.json");
  ASSERT_EQ(nlohmann::json::parse(report)["levels_won"].get<int>(), 0) << "the farm is not complete yet";

  const Outcome played = Farm({"play", "--autoplay", "--frames", "3600", "--size", "360x640", "--data-dir", data,
                               "--moments", shots, "--stats"});
  ASSERT_EQ(played.code, 0) << played.err;
  const std::vector<std::string> complete = Lines(dir / "shots" / "complete.txt");
  ASSERT_FALSE(complete.empty()) << "the farm was not completed in play";
  EXPECT_NE(std::find(complete.begin(), complete.end(), "UIMgr/GamePlaying/Root/WinBtn"), complete.end());
  const std::vector<std::string> win = Lines(dir / "shots" / "win.txt");
  EXPECT_NE(std::find(win.begin(), win.end(), "UIMgr/GameWin/Root/Box/NextBtn"), win.end());
  for (const char* moment : {"complete", "win"})
    for (const std::string& w : Lines(dir / "shots" / (std::string(moment) + ".txt")))
      for (const char* developer : kDeveloperControls) EXPECT_EQ(w.find(developer), std::string::npos) << moment << ": " << w;
  // The farm left at the end is the next one (Farm_01 has 13 areas).
  EXPECT_EQ(FarmState(played.out).find("of 13"), std::string::npos) << FarmState(played.out);
  EXPECT_NE(played.out.find("farm_complete 1"), std::string::npos) << played.out;
}

TEST_F(FarmPlayWindowTest, AnUpgradePanelOpensWhenThePlayerHasCoinsToSpend) {
  // A farm played for three minutes, then given coins in its record.
  const std::string data = (dir / "data").string();
  ASSERT_NO_FATAL_FAILURE(PlayThreeMinutesThenGiveCoins(data, 5000));

  const Outcome played = Farm({"play", "--autoplay", "--frames", "1200", "--size", "360x640", "--data-dir", data,
                               "--moments", (dir / "shots").string()});
  ASSERT_EQ(played.code, 0) << played.err;
  const Picture upgrade(dir / "shots" / "upgrade.png");
  ASSERT_TRUE(upgrade.ok()) << "no upgrade panel opened";
  // The panel's cream across the lower part, with its buttons, icons and figures on it.
  EXPECT_GT(upgrade.Share(0.7, 0.95, 0.05, 0.95, [](int r, int g, int b) { return r > 235 && g > 225 && b > 190 && b < 235; }),
            0.25);
  EXPECT_GE(upgrade.DistinctColours(0.7, 0.95, 0.05, 0.95), 6);
}

// Samples of SDL's disk audio driver's file (32-bit floats) that are not silence.
std::size_t SoundingSamples(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::size_t sounding = 0;
  float sample = 0.f;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) sounding += sample != 0.f ? 1 : 0;
  return sounding;
}

TEST_F(FarmPlayWindowTest, AnUnlockIsHeardThroughTheAudioDeviceAndTheSwitchesSilenceIt) {
  // A farm played for three minutes, then given coins: the built-in player opens an area soon.
  const std::string data = (dir / "data").string();
  ASSERT_NO_FATAL_FAILURE(PlayThreeMinutesThenGiveCoins(data, 5000));

  // The music off, so what sounds is the effects.
  std::ofstream(dir / "data" / "settings.json") << R"({"Music": 0})";
  const std::filesystem::path heard = dir / "heard.raw";
  const std::string disk = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quoted(heard.string());
  const Outcome played = Farm({"play", "--autoplay", "--frames", "1200", "--size", "360x640", "--data-dir", data, "--stats"},
                              true, disk);
  ASSERT_EQ(played.code, 0) << played.err;
  std::smatch sounds;
  ASSERT_TRUE(std::regex_search(played.out, sounds, std::regex("sounds played: ([^\n]*)"))) << played.out;
  EXPECT_NE(sounds[1].str().find("unlock"), std::string::npos) << played.out;
  EXPECT_GT(SoundingSamples(heard), 2000u) << "an unlock's arpeggio lasts over half a second";

  // Sound and music off: the device hears nothing.
  std::ofstream(dir / "data" / "settings.json") << R"({"Music": 0, "Sound": 0})";
  const std::filesystem::path silent = dir / "silent.raw";
  const Outcome quiet =
      Farm({"play", "--autoplay", "--frames", "600", "--size", "360x640", "--data-dir", data, "--stats"}, true,
           "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quoted(silent.string()));
  ASSERT_EQ(quiet.code, 0) << quiet.err;
  EXPECT_NE(quiet.out.find("sounds played: none"), std::string::npos) << quiet.out;
  ASSERT_TRUE(std::filesystem::exists(silent));
  EXPECT_EQ(SoundingSamples(silent), 0u);
}

TEST_F(FarmPlayWindowTest, BadStartsEndWithOneClearLine) {
  struct Case {
    std::vector<std::string> args;
    std::string env;
    std::string says;
  };
  const Case cases[] = {
      {{"--size", "0x960"}, "", "--size needs two positive whole numbers"},
      {{"--size", "540"}, "", "--size needs two positive whole numbers"},
      {{"--size", "-5x-5"}, "", "--size needs two positive whole numbers"},
      {{"--size", "wide"}, "", "--size needs two positive whole numbers"},
      {{"--size", ""}, "", "--size needs two positive whole numbers"},
      {{"--size", " 540x960"}, "", "--size needs two positive whole numbers"},
      {{"--seed", "-1"}, "", "--seed must be a whole number from 0 to 18446744073709551615, not \"-1\""},
      {{"--seed", "0x10"}, "", "--seed must be a whole number"},
      {{"--frames", "0x10"}, "", "--frames needs a positive whole number of frames, not \"0x10\""},
      {{"--frames", " 5"}, "", "--frames needs a positive whole number of frames"},
      {{"--moments", std::string(300, 'm')}, "", "--moments \"mmm"},
      {{"--screenshot", "/tmp/" + std::string(256, 's') + ".png"}, "", "is longer than 255 bytes"},
      {{"--font", "/nonexistent/font.ttf"}, "", "the font /nonexistent/font.ttf cannot be found"},
      {{"--cjk-font", "/etc/hostname"}, "", "is not a TrueType or OpenType font"},
      {{}, "MESA_GL_VERSION_OVERRIDE=3.0", "OpenGL 3.3 core is not available"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"play", "--frames", "3", "--data-dir", (dir / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = Farm(args, true, c.env);
    SCOPED_TRACE(c.says);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err.rfind("error: ", 0), 0u) << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  }
}

TEST_F(FarmPlayWindowTest, WithoutADisplayTheHeadlessPlayerPlaysInstead) {
  const Outcome o = Farm({"play", "--frames", "600", "--data-dir", (dir / "data").string()}, false);
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_EQ(o.err.rfind("farm play: no display", 0), 0u) << o.err;
  EXPECT_NE(o.out.find("farm sim"), std::string::npos) << o.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "SaveData_1")) << "the headless game saved on its data folder";
}

}  // namespace
