/*
 * Exercises a component that keeps a chain of actions per event name and runs a chain when its
 * name is announced, by a direct call or through the engine's animation event hook. Tests register
 * actions that append words to a shared list, fire names and compare the list, so both the number
 * of runs and their order show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/util/AnimatorCallBack.h"
#include "support/TestWorld.h"

namespace {

class AnimatorCallBackTest : public farmtest::WorldTest {
 protected:
  AnimatorCallBack* relay = engine::GameObject::Create("Machine")->AddComponent<AnimatorCallBack>();
  std::vector<std::string> heard;
  // The action keeps its own copy of the word but only a pointer to the fixture, so it must not
  // run once the test is over.
  AnimatorCallBack::Action Say(std::string what) {
    return [this, what] { heard.push_back(what); };
  }
};

TEST_F(AnimatorCallBackTest, ANameWithoutAChainDoesNothing) {
  relay->SetCallBack("CreateAnimEnd", Say("create"));
  relay->AnimationCallBack("UnlockAnimEnd");
  relay->AnimationCallBack("");
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(relay->m_calkBacks.count("UnlockAnimEnd"), 0u) << "asking must not start a chain";
}

TEST_F(AnimatorCallBackTest, ActionsAccumulateInOrderAndATwiceSetActionRunsTwice) {
  const auto once = Say("once");
  relay->SetCallBack("UnlockAnimEnd", once);
  relay->SetCallBack("UnlockAnimEnd", once);
  relay->SetCallBack("UnlockAnimEnd", Say("after"));
  relay->SetCallBack("CreateAnimEnd", Say("create"));
  relay->AnimationCallBack("UnlockAnimEnd");
  EXPECT_EQ(heard, (std::vector<std::string>{"once", "once", "after"}));
  heard.clear();
  relay->AnimationCallBack("CreateAnimEnd");
  EXPECT_EQ(heard, (std::vector<std::string>{"create"}));
}

TEST_F(AnimatorCallBackTest, AnimationEventsFromTheEngineReachTheChain) {
  relay->SetCallBack("CreateAnimEnd", Say("create"));
  // Going through the base class proves that the virtual hook leads to the chain.
  engine::Component& asSeenByTheAnimator = *relay;
  asSeenByTheAnimator.OnAnimationEvent("CreateAnimEnd");
  asSeenByTheAnimator.OnAnimationEvent("Other");
  EXPECT_EQ(heard, (std::vector<std::string>{"create"}));
}

TEST_F(AnimatorCallBackTest, AnActionMayRegisterMoreWhileTheChainRuns) {
  relay->SetCallBack("CreateAnimEnd", [this] {
    heard.push_back("first");
    // The second firing runs this action and the one "later" added before; the "later" it adds
    // itself waits for a third.
    relay->SetCallBack("CreateAnimEnd", Say("later"));
  });
  relay->AnimationCallBack("CreateAnimEnd");
  EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
  relay->AnimationCallBack("CreateAnimEnd");
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "later"}));
}

TEST_F(AnimatorCallBackTest, AChainThatGrowsALotWhileRunningKeepsTheRunningActionIntact) {
  int registered = 0;
  relay->SetCallBack("Swelled", [this, &registered] {
    for (int i = 0; i < 100; ++i) relay->SetCallBack("Swelled", Say("later"));
    ++registered;
    heard.push_back("after registering");  // reads this action's own capture after the growth
  });
  relay->AnimationCallBack("Swelled");
  EXPECT_EQ(registered, 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"after registering"}));
  heard.clear();
  relay->AnimationCallBack("Swelled");
  // One swelling action plus the 100 that its first run added.
  EXPECT_EQ(heard.size(), 101u);
}

}  // namespace
