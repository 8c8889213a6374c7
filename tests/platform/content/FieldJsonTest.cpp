/*
 * Checks the way from component fields to JSON and back, and which files a content path may reach.
 * The round trip writes a Probe, then reads it in two passes, plain values first and references
 * second, with a callback that turns written text into objects. The resource tests place files in
 * and around the content root and ask for them by name.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/JsonFieldReader.h"
#include "platform/content/JsonFieldWriter.h"
#include "platform/storage/resources/Resources.h"

using namespace engine;
using namespace contenttest;

namespace {

TEST_F(ContentTest, WrittenFieldsReadBackToTheSameValues) {
  GameObject* root = GameObject::Create("Root");
  GameObject* kid = GameObject::Create("Kid", &root->transform());
  auto* source = root->AddComponent<Probe>();
  source->m_count = -12;
  // Needs more than 32 bits, so a narrowed integer would show. The 0.1f and 1.0 / 3.0 below have
  // no exact binary form, so equality after the round trip shows that enough digits are written.
  source->m_big = 1LL << 40;
  source->m_speed = 0.1f;
  source->m_precise = 1.0 / 3.0;
  source->m_flag = true;
  source->m_label = "é\"quoted\"";
  source->m_offset = Vec3(0.3f, -1.f, 7.f);
  source->m_turn = math::FromEuler(Vec3(10, 20, 30));
  source->m_mode = Mode::Run;
  source->m_tuning = {4, 2.25f};
  source->m_rows = {{1, 1.f}};
  source->m_numbers = {1, 2};
  source->m_target = &kid->transform();
  source->m_peer = source;

  const nlohmann::json written = JsonFieldWriter::Write(*source);
  EXPECT_EQ(written["m_mode"], "Run");
  EXPECT_EQ(written["m_target"], "Root/Kid:Transform");
  // A reference that was not set is written as null, not left out.
  EXPECT_EQ(written["m_object"], nullptr);

  Probe read;
  JsonFieldReader::Read(read, written, JsonFieldReader::Pass::Values);
  // Stands in for the lookup a loader would do: "Root/Kid:Transform" gives the kid and the type
  // name "Transform". It must not be called for the null m_object, since get<std::string>() throws
  // on a null.
  JsonFieldReader::Read(read, written, JsonFieldReader::Pass::References, [&](const nlohmann::json& value) {
    const std::string text = value.get<std::string>();
    const auto colon = text.find(':');
    return RefTarget{text.rfind("Root/Kid", 0) == 0 ? kid : root, text.substr(colon + 1)};
  });
  EXPECT_EQ(read.m_count, source->m_count);
  EXPECT_EQ(read.m_big, source->m_big);
  EXPECT_EQ(read.m_speed, source->m_speed);
  EXPECT_EQ(read.m_precise, source->m_precise);
  EXPECT_EQ(read.m_label, source->m_label);
  EXPECT_EQ(read.m_offset, source->m_offset);
  EXPECT_EQ(read.m_turn, source->m_turn);
  EXPECT_EQ(read.m_mode, source->m_mode);
  EXPECT_EQ(read.m_tuning.rate, source->m_tuning.rate);
  EXPECT_EQ(read.m_rows.size(), 1u);
  EXPECT_EQ(read.m_numbers, source->m_numbers);
  EXPECT_EQ(read.m_target.get(), &kid->transform());
  EXPECT_EQ(read.m_peer.get(), source);
}

TEST_F(ContentTest, ResourcesReadFilesUnderTheContentRoot) {
  // The length is given because the data holds a zero byte, at which a plain C string would end
  // after two bytes.
  Write("Data/ITEMS", std::string("\x08\x01\x00\xff", 4));
  const auto bytes = Resources::LoadBytes("Data/ITEMS");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x08, 0x01, 0x00, 0xff}));
  EXPECT_FALSE(Resources::LoadBytes("Data/LEVEL").has_value());
  EXPECT_FALSE(Resources::LoadBytes("Data").has_value()) << "a folder is not a resource";
}

TEST_F(ContentTest, ResourcesNeverReadOutsideTheContentRoot) {
  // The root is a folder below the temporary one, so there is something just outside it.
  Content::SetRoot(content_.path() / "root");
  // Write still starts from the temporary folder, so files meant for the new root need the "root/"
  // prefix.
  Write("root/Data/ITEMS", "items");
  Write("secret.txt", "outside");
  const std::string absolute = (content_.path() / "secret.txt").string();
  // Three ways out: climbing at once, climbing after entering a real folder, and an absolute path.
  // The file exists in each case, so an empty result is not just a missing file.
  for (const std::string& name : {std::string("../secret.txt"), std::string("Data/../../secret.txt"), absolute})
    EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
  EXPECT_EQ(Resources::LoadText("Data/../Data/ITEMS"), "items") << "\"..\" that stays inside is fine";
  EXPECT_EQ(Resources::LoadText("./Data/ITEMS"), "items");

  Write("secret.json", R"({"root": {"name": "Secret"}})");
  try {
    InstantiateTemplate("../secret");
    FAIL() << "a template outside the content root was read";
  } catch (const ContentError& e) {
    // The error names the path as asked for, with ".json" added.
    EXPECT_EQ(e.file(), "../secret.json");
    EXPECT_NE(e.detail().find("outside the content root"), std::string::npos) << e.what();
  }
  EXPECT_EQ(GameObject::Find("Secret"), nullptr);
}

}  // namespace
