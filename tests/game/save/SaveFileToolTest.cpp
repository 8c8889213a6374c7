// `farm save decode|encode|check`: the command functions on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>
#include <sstream>
#include <string>

#include "game/save/SaveTestSupport.h"
#include "platform/storage/record/RecordStore.h"
#include "save/GameSaverConstant.h"
#include "save/RecordFile.h"
#include "save/tool/SaveFileTool.h"
#include "support/TempDir.h"

namespace {

// Runs the save tool's decode, encode, check and pass phrase lookup on real files in a temporary
// folder and compares the results with what the record functions read and write. The fixture gives
// each test a fresh folder and fresh streams. A test puts files in place, calls the tool, then
// looks at the return code, the streams or the stored record. The streams keep collecting text
// across calls, so a test that searches them after several calls has to empty them in between.
constexpr const char* kPhrase = "test phrase";

class SaveFileToolTest : public ::testing::Test {
 protected:
  farmtest::TempDir dir;
  std::ostringstream out, err;
  // Stays empty: Encode gets it wherever the JSON comes from a named file, so a record could not
  // come from the stream unnoticed.
  std::istringstream noInput;

  std::filesystem::path At(const std::string& name) const { return dir.Path() / name; }
  // Writes through SaveRecordFile and not through the tool, so Decode is tried on a file that
  // Encode had no part in.
  void Put(const std::string& name, const ObjPlayer& tree, const std::string& phrase = kPhrase) {
    engine::storage::RecordStore store(dir.Path(), phrase);
    SaveRecordFile(store, name, tree);
  }
  // One line, ending in a newline, starting "error: ".
  void ExpectOneLineError() const {
    const std::string text = err.str();
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(text.rfind("error: ", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
};

TEST_F(SaveFileToolTest, DecodedJsonEncodesBackToTheSameRecord) {
  Put("SaveData_1", *savetest::MakeTree(8));
  ASSERT_EQ(SaveFileTool::Decode(At("SaveData_1"), kPhrase, out, err), 0) << err.str();
  savetest::WriteBytes(At("record.json"), out.str());
  // Compared as parsed values, so the spacing of the printed JSON does not matter.
  EXPECT_EQ(nlohmann::json::parse(out.str()), RecordToJson(*savetest::MakeTree(8)));

  ASSERT_EQ(SaveFileTool::Encode(At("record.json"), At("Copy"), kPhrase, noInput, out, err), 0) << err.str();
  engine::storage::RecordStore store(dir.Path(), kPhrase);
  EXPECT_EQ(savetest::Dump(*LoadRecordFile(store, "Copy")), savetest::Dump(*savetest::MakeTree(8)));

  // The path "-" makes Encode read the stream. The tree is built from 9 instead of 8, so the JSON
  // of record.json could not pass for the piped one.
  std::istringstream piped(RecordToJson(*savetest::MakeTree(9)).dump());
  ASSERT_EQ(SaveFileTool::Encode("-", At("Piped"), kPhrase, piped, out, err), 0) << err.str();
  EXPECT_EQ(savetest::Dump(*LoadRecordFile(store, "Piped")), savetest::Dump(*savetest::MakeTree(9)));
}

TEST_F(SaveFileToolTest, AnEditedRecordKeepsItsSavePointNumber) {
  // Without its number the next start would take the key/value store's copy instead of the edit.
  nlohmann::json document = RecordToJson(*savetest::MakeTree(8));
  // The number is set on the JSON document, not on the tree, which is why the file is written with
  // store.Save instead of Put.
  document[GameSaverConstant::g_savePointKey] = 41;
  engine::storage::RecordStore store(dir.Path(), kPhrase);
  store.Save("SaveData_1", document);
  ASSERT_EQ(SaveFileTool::Decode(At("SaveData_1"), kPhrase, out, err), 0) << err.str();
  nlohmann::json edited = nlohmann::json::parse(out.str());
  EXPECT_EQ(edited[GameSaverConstant::g_savePointKey], 41);
  // Encode writes over the file that was decoded, so the changed count proves that the file was
  // replaced and not just left as it was.
  edited["bag"]["items"][0]["count"] = 5000;
  savetest::WriteBytes(At("record.json"), edited.dump());
  ASSERT_EQ(SaveFileTool::Encode(At("record.json"), At("SaveData_1"), kPhrase, noInput, out, err), 0) << err.str();
  const nlohmann::json written = *store.Load("SaveData_1");
  EXPECT_EQ(written[GameSaverConstant::g_savePointKey], 41);
  EXPECT_EQ(written["bag"]["items"][0]["count"], 5000);
}

TEST_F(SaveFileToolTest, BadInputFailsWithOneLine) {
  Put("Good", *savetest::MakeTree(1));
  savetest::WriteBytes(At("Damaged"), "#### not base64");
  savetest::WriteBytes(At("notjson.json"), "{\"name\": ");
  savetest::WriteBytes(At("shape.json"), "{\"name\": \"x\"}");
  // A sound record, so that in the missing folder case only the output path is at fault.
  savetest::WriteBytes(At("valid.json"), RecordToJson(*savetest::MakeTree(1)).dump());
  struct Case {
    const char* label;
    std::function<int()> run;
  };
  // Each call has one thing wrong and the rest in order. The lambdas delay the calls until the
  // loop has emptied err.
  const std::vector<Case> cases = {
      {"decode missing file", [&] { return SaveFileTool::Decode(At("Nope"), kPhrase, out, err); }},
      {"decode damaged file", [&] { return SaveFileTool::Decode(At("Damaged"), kPhrase, out, err); }},
      {"decode wrong pass phrase", [&] { return SaveFileTool::Decode(At("Good"), "another", out, err); }},
      {"decode a folder", [&] { return SaveFileTool::Decode(dir.Path(), kPhrase, out, err); }},
      {"encode missing JSON", [&] { return SaveFileTool::Encode(At("no.json"), At("Out"), kPhrase, noInput, out, err); }},
      {"encode invalid JSON", [&] { return SaveFileTool::Encode(At("notjson.json"), At("Out"), kPhrase, noInput, out, err); }},
      {"encode JSON of no record", [&] { return SaveFileTool::Encode(At("shape.json"), At("Out"), kPhrase, noInput, out, err); }},
      {"encode into a missing folder",
       [&] { return SaveFileTool::Encode(At("valid.json"), At("none/Out"), kPhrase, noInput, out, err); }},
      {"check a missing folder", [&] { return SaveFileTool::Check(At("none"), kPhrase, out, err); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // ExpectOneLineError counts the newlines of the whole stream; without this the second case
    // would see two messages.
    err.str("");
    EXPECT_EQ(c.run(), SaveFileTool::kFailure);
    ExpectOneLineError();
  }
  // Three of the failed encodes were aimed at this name, and none may leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(At("Out")));
  // The pass phrase never shows in a message.
  err.str("");
  SaveFileTool::Decode(At("Good"), "secret-words", out, err);
  EXPECT_EQ(err.str().find("secret-words"), std::string::npos);
}

TEST_F(SaveFileToolTest, CheckSaysWhichFileALoadWouldUse) {
  const std::string main = GameSaverConstant::g_identifier;
  const std::string backup = GameSaverConstant::g_identifierBackUp;
  // The folder exists but holds no record: that is a failure too, yet the report still goes to
  // out.
  EXPECT_EQ(SaveFileTool::Check(dir.Path(), kPhrase, out, err), SaveFileTool::kFailure);
  EXPECT_NE(out.str().find("a load would use: a new record"), std::string::npos);

  Put(backup, *savetest::MakeTree(2));
  savetest::WriteBytes(At(main), "damaged");
  out.str("");
  // A damaged main file is no failure as long as the backup can be read.
  EXPECT_EQ(SaveFileTool::Check(dir.Path(), kPhrase, out, err), 0);
  EXPECT_NE(out.str().find("main   SaveData_1: unreadable: "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("backup SaveData_1_BackUp: readable"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("a load would use: backup"), std::string::npos);

  Put(main, *savetest::MakeTree(3));
  // Emptied so that the searches below cannot match an earlier report.
  out.str("");
  EXPECT_EQ(SaveFileTool::Check(dir.Path(), kPhrase, out, err), 0);
  EXPECT_NE(out.str().find("a load would use: main"), std::string::npos);

  out.str("");
  // Both files are intact here, but neither reads under this phrase, so the result is the same as
  // for an empty folder.
  EXPECT_EQ(SaveFileTool::Check(dir.Path(), "wrong", out, err), SaveFileTool::kFailure);
  EXPECT_NE(out.str().find("a load would use: a new record"), std::string::npos);
}

TEST_F(SaveFileToolTest, ThePassPhraseComesFromTheFileOrTheFoldersSetting) {
  EXPECT_EQ(SaveFileTool::ResolvePassPhrase(dir.Path(), std::nullopt),
            SaveFileTool::ResolvePassPhrase(At("elsewhere"), std::nullopt));  // the default
  savetest::WriteBytes(At("settings.json"), R"({"SavePassPhrase": "from settings"})");
  EXPECT_EQ(SaveFileTool::ResolvePassPhrase(dir.Path(), std::nullopt), "from settings");
  savetest::WriteBytes(At("phrase.txt"), "from file\r\nsecond line\n");
  // settings.json is still in the folder, so this also shows that a given file wins over the
  // setting. Only the first line counts, without its "\r\n".
  EXPECT_EQ(SaveFileTool::ResolvePassPhrase(dir.Path(), At("phrase.txt")), "from file");
  EXPECT_THROW(SaveFileTool::ResolvePassPhrase(dir.Path(), At("missing.txt")), std::runtime_error);
  // A settings file that cannot be parsed is no reason to guess the default.
  savetest::WriteBytes(At("settings.json"), R"({"SavePassPhrase": "from sett)");
  EXPECT_THROW(SaveFileTool::ResolvePassPhrase(dir.Path(), std::nullopt), std::runtime_error);
}

TEST_F(SaveFileToolTest, EncodeNeverWritesThroughALinkAtTheTemporaryName) {
  farmtest::TempDir outside;
  savetest::WriteBytes(outside / "victim", "not yours");
  // The link sits at the output name plus ".tmp" before Encode runs; a write that followed it
  // would change the file in the other folder.
  std::filesystem::create_symlink(outside / "victim", At("SaveData_1.tmp"));
  savetest::WriteBytes(At("record.json"), RecordToJson(*savetest::MakeTree(4)).dump());

  ASSERT_EQ(SaveFileTool::Encode(At("record.json"), At("SaveData_1"), kPhrase, noInput, out, err), 0) << err.str();
  EXPECT_EQ(savetest::ReadBytes(outside / "victim"), "not yours");
  engine::storage::RecordStore store(dir.Path(), kPhrase);
  // An untouched victim is not enough: the record must also have arrived under its real name.
  EXPECT_EQ(savetest::Dump(*LoadRecordFile(store, "SaveData_1")), savetest::Dump(*savetest::MakeTree(4)));
}

}  // namespace
