/*
 * Drives both directions of TableFileTool on files in a temporary folder: Encode turns a JSON
 * source into table bytes, and Decode prints a table file as JSON to a stream. Success returns 0;
 * a failure returns kFailure and puts one line on the error stream. The first test goes from
 * source to bytes to JSON and back to the same bytes, and the second runs a list of bad inputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "data/loader/TableFileTool.h"
#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

// Decoded output is compared with this source as a whole, so the nulls must come back as null and
// the zeros as 0.
const char* kCoinSource = R"({"type": "ITEMS", "entries": [{"key": 2010101, "row": {
  "ID": 2010101, "NAME": null, "DESCRIPTION": null, "TYPE": 0, "INIT_COUNT": 0,
  "ATLAS": null, "ICON": null, "COMMENT": null}}]})";

class TableFileToolTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps line ends as given on every platform. The temporary stream closes at the
    // end of the statement, so the file is complete before its path is returned.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators take the raw bytes without skipping whitespace. A file that can not
    // be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  farmtest::TempDir dir;
  std::ostringstream out, err;
};

TEST_F(TableFileToolTest, TheSingleCoinRowEncodesToItsSixteenBytesAndDecodesBack) {
  ASSERT_EQ(TableFileTool::Encode(Write("ITEMS.json", kCoinSource), dir / "ITEMS", err), 0) << err.str();
  const std::vector<std::uint8_t> expected = {0x0a, 0x0e, 0x08, 0xf5, 0xd7, 0x7a, 0x12, 0x08,
                                              0x08, 0xf5, 0xd7, 0x7a, 0x20, 0x00, 0x28, 0x00};
  EXPECT_EQ(Bytes(dir / "ITEMS"), expected);

  ASSERT_EQ(TableFileTool::Decode("ITEMS", dir / "ITEMS", out, err), 0) << err.str();
  // Comparing parsed JSON leaves spacing and key order out of the test.
  const auto json = nlohmann::json::parse(out.str());
  EXPECT_EQ(json, nlohmann::json::parse(kCoinSource));

  // What decode prints, encode takes back to the same bytes.
  ASSERT_EQ(TableFileTool::Encode(Write("again.json", out.str()), dir / "again", err), 0) << err.str();
  EXPECT_EQ(Bytes(dir / "again"), expected);
  EXPECT_TRUE(err.str().empty());
}

TEST_F(TableFileToolTest, BadInputFailsWithOneLineAndWritesNothing) {
  const auto source = Write("ITEMS.json", kCoinSource);
  const auto broken = Write("broken.json", "{\"type\": \"ITEMS\", ");
  const auto wrongType = Write("wrong.json", R"({"type": "SHOP", "entries": []})");
  // These are the first three of the sixteen bytes expected above, so the table ends inside its
  // only entry.
  const auto damaged = Write("damaged", std::string("\x0a\x0e\x08", 3));
  struct Case {
    const char* what;
    // Each call is stored and not made while the table is built, which lets the loop empty both
    // streams before running it.
    std::function<int()> run;
    const char* reason;
  };
  const Case cases[] = {
      {"missing source", [&] { return TableFileTool::Encode(dir / "none.json", dir / "out", err); }, "no such file"},
      {"bad JSON", [&] { return TableFileTool::Encode(broken, dir / "out", err); }, "is not a table source"},
      {"unknown type in source", [&] { return TableFileTool::Encode(wrongType, dir / "out", err); },
       "is not a table source"},
      {"unknown type", [&] { return TableFileTool::Decode("SHOP", source, out, err); }, "unknown table type \"SHOP\""},
      {"missing table", [&] { return TableFileTool::Decode("ITEMS", dir / "none", out, err); }, "no such file"},
      {"undecodable table", [&] { return TableFileTool::Decode("ITEMS", damaged, out, err); },
       "is not a ITEMS table"},
      {"unwritable output", [&] { return TableFileTool::Encode(source, dir / "no" / "folder" / "ITEMS", err); },
       "error: "},
  };
  for (const Case& c : cases) {
    err.str("");
    out.str("");
    EXPECT_EQ(c.run(), TableFileTool::kFailure) << c.what;
    const std::string line = err.str();
    EXPECT_EQ(line.rfind("error: ", 0), 0u) << c.what << ": " << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << c.what << ": " << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << c.what << ": " << line;
    EXPECT_TRUE(out.str().empty()) << c.what;
  }
  // Three of the cases name this path as their output, so its absence shows that a rejected source
  // leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

}  // namespace
