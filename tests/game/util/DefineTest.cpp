/*
 * Checks that a list of type names counts as existing once one of them is known, through explicit
 * registration or as a registered content component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/ComponentRegistry.h"
#include "runtime/util/Define.h"

namespace {

class DefineProbeComponent : public engine::Component {};

TEST(DefineTest, TypeExistsWhenAnyNameIsKnown) {
  EXPECT_FALSE(Define::TypeExists(std::vector<std::string>{}));
  EXPECT_FALSE(Define::TypeExists({""}));
  EXPECT_FALSE(Define::TypeExists({"Farm.NotAType", "Nor.This"}));

  // This registration is global and the test does not undo it, so the name carries the test's own
  // prefix to keep it from meeting others.
  Define::RegisterType("Farm.DefineTest.Plain");
  EXPECT_TRUE(Define::TypeExists({"Nor.This", "Farm.DefineTest.Plain"}));
  EXPECT_TRUE(Define::TypeExists(std::vector<std::string>{"Farm.DefineTest.Plain"}));
  EXPECT_FALSE(Define::TypeExists({"farm.definetest.plain"})) << "names are exact";

  engine::ComponentRegistry::Global().Register<DefineProbeComponent>("DefineProbeComponent");
  EXPECT_TRUE(Define::TypeExists({"DefineProbeComponent"})) << "content component types count as defined";
}

}  // namespace
