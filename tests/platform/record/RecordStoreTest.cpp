/*
 * Drives RecordStore over a temporary folder and checks what it returns, what it leaves on disk
 * and what it logs. The fixture's log hook gathers the store's messages in a list, so a test can
 * tell a silent success from a warning or an error. Damaged files are made by writing past the
 * store with WriteFileAtomically, and disk faults by swapping in FaultInjectingFileOps. A missing
 * record gives nothing plus a warning, while one that is there but unusable throws RecordError.
 */
#include "platform/storage/record/RecordStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "platform/storage/files/FaultInjectingFileOps.h"
#include "platform/storage/files/ReadWholeFile.h"
#include "platform/storage/files/WriteFileAtomically.h"
#include "platform/storage/record/Base64.h"
#include "platform/storage/record/RecordError.h"
#include "support/TempDir.h"

using namespace engine::storage;
using nlohmann::json;

namespace {

const std::string kPass = "secret-pass-phrase-7";

// The line breaks in the literal vanish in parsing, so dump() gives one compact line, and no value
// holds a space: the plain-save test relies on both.
json FarmRecord() {
    return json::parse(R"({"name":"player","saveTimeStamp":1700000000000,
        "bag":{"items":[{"itemID":2010101,"count":1250}]},
        "levels":{"currentLevelID":3010101,"levels":[{"levelID":3010101,"score":3,"bestScore":5,"levelState":1}]},
        "otherRecord":{"m_isFirstGame":false}})");
}

struct LogLine {
    RecordLogLevel level;
    std::string text;
};

// Member order matters: m_dir must exist before m_store takes its path. The hook keeps a pointer
// to the fixture and appends to m_log, which is already built when the constructor body runs.
class RecordStoreTest : public ::testing::Test {
protected:
    RecordStoreTest() : m_store(m_dir.Path(), kPass) {
        m_store.SetLogHook([this](RecordLogLevel level, const std::string& text) { m_log.push_back({level, text}); });
    }

    std::string FileText(const std::string& identifier) { return ReadWholeFile(m_store.PathOf(identifier)).value(); }

    // Loading must fail with a RecordError and an error line; neither may show the pass phrase.
    void ExpectLoadFails(const std::string& identifier, const std::string& why) {
        // Drops lines from earlier steps, so the count of one below belongs to this load alone.
        m_log.clear();
        try {
            m_store.Load(identifier);
            ADD_FAILURE() << why << ": load succeeded";
        } catch (const RecordError& error) {
            EXPECT_EQ(std::string(error.what()).find(kPass), std::string::npos) << error.what();
        }
        ASSERT_EQ(m_log.size(), 1u) << why;
        EXPECT_EQ(m_log[0].level, RecordLogLevel::Error);
        EXPECT_EQ(m_log[0].text.find(kPass), std::string::npos) << m_log[0].text;
    }

    farmtest::TempDir m_dir;
    RecordStore m_store;
    std::vector<LogLine> m_log;
};

}  // namespace

TEST_F(RecordStoreTest, EncodedSaveIsBase64OfCipherTextAndLoadsBack) {
    m_store.Save("SaveData_1", FarmRecord());

    const std::string text = FileText("SaveData_1");
    EXPECT_TRUE(Base64Decode(text).has_value());
    EXPECT_EQ(text.find("itemID"), std::string::npos);
    EXPECT_EQ(m_store.Load("SaveData_1"), FarmRecord());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(RecordStoreTest, PlainSaveIsCompactJson) {
    m_store.SetEncoding(false);
    m_store.Save("SaveData_1", FarmRecord());
    EXPECT_EQ(FileText("SaveData_1"), FarmRecord().dump());
    EXPECT_EQ(FileText("SaveData_1").find_first_of(" \n"), std::string::npos);
    EXPECT_EQ(m_store.Load("SaveData_1"), FarmRecord());
}

TEST_F(RecordStoreTest, MissingRecordIsNothingWithAWarning) {
    EXPECT_EQ(m_store.Load("SaveData_1"), std::nullopt);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].level, RecordLogLevel::Warning);

    // Turning error logging off silences the warning too: the result is still nothing, and the
    // count stays at the one line from before.
    m_store.SetErrorLogging(false);
    EXPECT_EQ(m_store.Load("SaveData_1"), std::nullopt);
    EXPECT_EQ(m_log.size(), 1u);
}

TEST_F(RecordStoreTest, UnreadableRecordsFail) {
    m_store.Save("good", FarmRecord());
    const std::string good = FileText("good");

    // Braces, quotes and the colon are outside the Base64 alphabet, so with encoding on the text
    // is refused rather than taken as plain JSON.
    WriteFileAtomically(m_store.PathOf("not-base64"), "{\"this is\":\"plain json\"}");
    ExpectLoadFails("not-base64", "plain JSON while encoding is on");

    // 60 characters are 15 whole Base64 groups, so the text still decodes, but to 45 bytes, fewer
    // than the 64 that salt and IV take.
    WriteFileAtomically(m_store.PathOf("truncated"), good.substr(0, 60));
    ExpectLoadFails("truncated", "truncated file");

    // Same folder, other key: m_store finds the file by name but deciphers it to noise. The salt
    // is random, so by rare chance the pad may look valid; the load must fail then as well.
    RecordStore other(m_dir.Path(), "a different pass phrase");
    other.Save("foreign", FarmRecord());
    ExpectLoadFails("foreign", "another pass phrase");

    // From here on files are read as plain JSON, so the cut-off text reaches the parser instead of
    // failing as Base64.
    m_store.SetEncoding(false);
    WriteFileAtomically(m_store.PathOf("half-json"), "{\"bag\":{\"items\":[");
    ExpectLoadFails("half-json", "cut-off JSON");

    // Something exists under this name, so it must count as an error and not as a missing record
    // with its mere warning.
    std::filesystem::create_directory(m_store.PathOf("folder"));
    ExpectLoadFails("folder", "a folder in place of the file");
}

// A record opened and saved again in an editor, or written by another tool, ends with a line break.
TEST_F(RecordStoreTest, RecordEndingInWhiteSpaceLoads) {
    m_store.Save("SaveData_1", FarmRecord());
    const std::string text = FileText("SaveData_1");
    for (const std::string ending : {"\r\n", "\n", "   ", " \t\n\n"}) {
        WriteFileAtomically(m_store.PathOf("edited"), text + ending);
        EXPECT_EQ(m_store.Load("edited"), FarmRecord());
    }
    EXPECT_TRUE(m_log.empty());

    // The break falls after ten whole groups of four, yet it is refused: white space is tolerated
    // at the end only.
    WriteFileAtomically(m_store.PathOf("broken"), text.substr(0, 40) + "\r\n" + text.substr(40));
    ExpectLoadFails("broken", "a line break inside the text");
}

TEST_F(RecordStoreTest, FailedSaveThrowsAndKeepsThePreviousRecord) {
    m_store.Save("SaveData_1", FarmRecord());
    json changed = FarmRecord();
    // A count unlike the original's lets the final load show which of the two records survived.
    changed["bag"]["items"][0]["count"] = 99999;

    FaultInjectingFileOps ops;
    // The file's own sync fails before the rename, so the old record is never replaced and the
    // save has to throw.
    ops.FailFirst(FileOpKind::Fsync, EIO);
    m_store.SetFileOps(ops);
    EXPECT_THROW(m_store.Save("SaveData_1", changed), RecordError);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].level, RecordLogLevel::Error);

    m_store.SetFileOps(RealFileOps());
    EXPECT_EQ(m_store.Load("SaveData_1"), FarmRecord());
}

// The folder sync comes after the rename: its failure leaves the new record in place, so the save
// is reported as done but unconfirmed, with a warning rather than an error.
TEST_F(RecordStoreTest, AFailedFolderSyncKeepsTheNewRecordAndSaysItIsUnconfirmed) {
    m_store.Save("SaveData_1", FarmRecord());
    json changed = FarmRecord();
    changed["bag"]["items"][0]["count"] = 4321;

    FaultInjectingFileOps ops;
    ops.FailFirst(FileOpKind::FsyncDirectory, EIO);
    m_store.SetFileOps(ops);
    const Durability durability = m_store.Save("SaveData_1", changed);
    // Real file operations come back before the checks, so the load below reads what the faulty
    // save truly left on disk.
    m_store.SetFileOps(RealFileOps());

    EXPECT_FALSE(durability.confirmed);
    EXPECT_NE(durability.problem.find("was replaced"), std::string::npos) << durability.problem;
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].level, RecordLogLevel::Warning);
    EXPECT_EQ(m_store.Load("SaveData_1"), changed);
    // The doubt belongs to that one save: the next one, with a working folder sync, is confirmed
    // again.
    EXPECT_TRUE(m_store.Save("SaveData_1", FarmRecord()).confirmed);
}

TEST_F(RecordStoreTest, ExistsDeleteAndPlainFileNamesOnly) {
    EXPECT_FALSE(m_store.Exists("SaveData_1_BackUp"));
    m_store.Save("SaveData_1_BackUp", FarmRecord());
    EXPECT_TRUE(m_store.Exists("SaveData_1_BackUp"));
    EXPECT_EQ(m_store.PathOf("SaveData_1_BackUp"), m_dir.Path() / "SaveData_1_BackUp");

    EXPECT_TRUE(m_store.Delete("SaveData_1_BackUp"));
    EXPECT_FALSE(m_store.Exists("SaveData_1_BackUp"));
    // Deleting what is no longer there returns false and does not throw.
    EXPECT_FALSE(m_store.Delete("SaveData_1_BackUp"));

    // An empty name or a dot would mean the folder itself, the others a place above or below it.
    // The explicit length 3 keeps the zero byte; without it the string would end at "a", a valid
    // name.
    for (const std::string& bad : std::vector<std::string>{"", ".", "..", "../SaveData_1", "sub/file", std::string("a\0b", 3)}) {
        EXPECT_THROW(m_store.Save(bad, FarmRecord()), RecordError) << bad;
        EXPECT_THROW(m_store.Load(bad), RecordError) << bad;
    }
}

TEST_F(RecordStoreTest, JsonThatCannotBeWrittenIsARecordError) {
    json bad = FarmRecord();
    // The json object accepts these bytes; only dump() rejects them. The store must turn that into
    // its own RecordError and leave no file behind.
    bad["name"] = std::string("\xff\xfe", 2);  // not UTF-8
    EXPECT_THROW(m_store.Save("SaveData_1", bad), RecordError);
    EXPECT_FALSE(m_store.Exists("SaveData_1"));
}
