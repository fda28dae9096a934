/*
 * Follows pooled pop-up texts from Get, through the pop, the rise and the fade, back to the pool.
 * The fixture puts a board on the stage for the texts to sit on, and the world's clock drives the
 * animation. One test reuses a single text in each style; the other destroys the board while a
 * text is still on it.
 */
#include <gtest/gtest.h>

#include "framework/effects/PopTxt.h"
#include "tests/framework/effects/EffectsWorld.h"

namespace {

using engine::Vector2;

class PopTexts : public ::testing::Test {
 protected:
  PopTexts() { board = fx.stage->Root().Add(std::make_unique<toolkit::Component>()); }
  EffectsWorld fx;
  toolkit::Component* board = nullptr;
};

TEST_F(PopTexts, TheCountPicksTheStyleAndTheTextPopsRisesAndFades) {
  const char* fields[] = {"title1", "title2", "title3", "title4"};
  for (int count = 1; count <= 5; ++count) {
    PopTxt* p = PopTxt::Get({100, 200}, "+16", 0.2f, count, board, true);
    ASSERT_NE(p->label, nullptr);
    EXPECT_EQ(p->label->Parent(), board);
    for (int f = 0; f < 4; ++f) {
      // Counts above four share the last style: 5 gives index min(5, 4) - 1 = 3, which is title4.
      bool chosen = f == std::min(count, 4) - 1;
      EXPECT_EQ(p->label->GetChild(fields[f])->Text(), chosen ? "+16" : "") << count << " " << fields[f];
    }
    EXPECT_FLOAT_EQ(p->label->Scale().x, 0);
    fx.Seconds(0.5);
    EXPECT_FLOAT_EQ(p->label->Scale().x, 1);
    EXPECT_LT(p->label->Y(), 200);
    // At 1.8 s the text has risen 70 units, from 200 to 130, and is invisible but not yet
    // returned.
    fx.Seconds(1.3);
    EXPECT_NEAR(p->label->Alpha(), 0, 1e-3);
    EXPECT_NEAR(p->label->Y(), 130, 1e-3);
    EXPECT_FALSE(p->Reseted);
    fx.Seconds(0.3);
    EXPECT_TRUE(p->Reseted) << "back in the pool after lingering";
    // Back on the root, the label no longer depends on the board's life.
    EXPECT_EQ(p->label->Parent(), &fx.stage->Root());
    // Were the old text kept, the next use with another count would show two styles at once.
    EXPECT_EQ(p->label->GetChild(fields[std::min(count, 4) - 1])->Text(), "");
  }
  EXPECT_EQ(PoolsMgr::inst().Find(PoolType::PopTxt)->CreateCount(), 1);
}

TEST_F(PopTexts, ATextWhoseBoardGoesAwayStillComesBackAndIsMadeAgain) {
  PopTxt* p = PopTxt::Get({50, 50}, "+8", 0, 1, board, false);
  fx.Seconds(0.3);
  // The label is a child of the board and goes with it, so the second Get must build a new one; a
  // null board puts that on the root.
  board->Dispose();
  fx.Seconds(2);
  EXPECT_TRUE(p->Reseted);
  PopTxt* again = PopTxt::Get({50, 50}, "+9", 0, 1, nullptr, false);
  EXPECT_EQ(again, p);
  ASSERT_NE(again->label, nullptr);
  EXPECT_EQ(again->label->Parent(), &fx.stage->Root());
  EXPECT_EQ(again->title1->Text(), "+9");
  fx.Seconds(2);
  EXPECT_TRUE(again->Reseted);
}

}  // namespace
