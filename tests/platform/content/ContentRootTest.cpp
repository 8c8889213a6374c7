// Where the content is found without a setting. A wasm program has no file of its own to start
// from (under node the process is node), so the build's content folder must serve there.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/resources/Content.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(ContentRoot, FoundBesideTheProgramOrUpToThreeFoldersAbove) {
  farmtest::TempDir tree;
  fs::create_directories(tree.Path() / "content");
  fs::create_directories(tree.Path() / "a/b/c");
  EXPECT_EQ(engine::Content::FindRoot(tree.Path() / "a/b/c", "/nowhere"), tree.Path() / "content");
  EXPECT_EQ(engine::Content::FindRoot(tree.Path(), ""), tree.Path() / "content");
}

TEST(ContentRoot, WithoutAProgramFolderTheBuildsContentFolderServes) {
  farmtest::TempDir built;
  EXPECT_EQ(engine::Content::FindRoot({}, built.Path()), built.Path());
  // A program folder without content nearby falls back to it too.
  farmtest::TempDir elsewhere;
  fs::create_directories(elsewhere.Path() / "a/b/c/d");
  EXPECT_EQ(engine::Content::FindRoot(elsewhere.Path() / "a/b/c/d", built.Path()), built.Path());
}

TEST(ContentRoot, TheDefaultRootHoldsTheBuiltTables) {
  // What every content test stands on, on every target.
  EXPECT_TRUE(fs::is_directory(engine::Content::Root() / "Data")) << engine::Content::Root();
}

}  // namespace
