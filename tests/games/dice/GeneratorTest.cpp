// The piece generator: singles and pairs by the desk's room and the single countdown, the
// values it may draw, the first game's scripted pieces, the gem tutorial, tools and marks.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/core/Random.h"
#include "tests/games/dice/DiceModelWorld.h"

namespace {

using Dice::DiceInfo;
using Dice::FactoryMgr;

// Draws long runs of pieces from the dice generator and checks which kinds come, how often and
// with what values. The tests take pieces through Next and steer the generator by its static
// fields, the stored guide flag and the dice on the desk. That state is static, so the world
// member resets the model before and after each test, and a fixed seed makes the draws repeatable.
class Generator : public ::testing::Test {
 protected:
  // The seed is set in the body, after the world is built, so nothing drawn while building it can
  // shift the sequence.
  Generator() { Random::Seed(11); }
  // The next piece, taken off the generator (its decision counters advance as in play).
  DiceInfo Next() {
    // Copied before SetNull, so the result does not depend on what becomes of the current piece.
    DiceInfo copy = *FactoryMgr::Current_();
    FactoryMgr::SetNull();
    return copy;
  }
  DiceModelWorld w;
};

TEST_F(Generator, ANewGameStartsWithASingleThenPairsComeHalfTheTimeWhileThereIsRoom) {
  EXPECT_TRUE(Next().single) << "the countdown starts at 1";
  EXPECT_EQ(FactoryMgr::SingleCount, 0);
  int pairs = 0;
  constexpr int kPieces = 2000;
  for (int i = 0; i < kPieces; ++i) pairs += Next().single ? 0 : 1;
  // Accepts 900 to 1100 pairs out of 2000. Chance alone strays by about 22, so the margin is wide.
  EXPECT_NEAR(pairs, kPieces / 2, kPieces / 20);
}

TEST_F(Generator, WithOnePairPlaceOrAfterARevivePiecesAreSingles) {
  // With the countdown at 0, only the lack of room can force singles here. The board leaves just
  // two free cells, side by side at (2,2) and (3,2).
  FactoryMgr::SingleCount = 0;
  w.Board({"1 2 3 4 5", "2 3 4 5 6", "3 4 . . 1", "4 5 6 1 2", "5 6 1 2 3"});
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(Next().single) << "the place is counted off before the test";

  // A revive sets the countdown to 2: the next two decisions give singles whatever is drawn.
  w.Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  // Two unforced draws would both be singles about one time in four, so a single round would prove
  // little.
  for (int round = 0; round < 50; ++round) {
    FactoryMgr::SingleCount = 2;
    EXPECT_TRUE(Next().single);
    EXPECT_TRUE(Next().single);
    EXPECT_EQ(FactoryMgr::SingleCount, 0);
  }
}

TEST_F(Generator, ValuesFollowTheHighestDieAndPairsNeverHoldAGemOrTwins) {
  // A countdown far below zero forces no singles, so both kinds turn up in the samples.
  FactoryMgr::SingleCount = -100;
  struct Case {
    const char* name;
    std::array<const char*, 5> board;
    std::set<int> singles;  // the values singles take
  } cases[] = {
      {"only 1s on the desk", {"1 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, {1, 2}},
      {"a 4 on the desk", {"4 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, {1, 2, 3, 4}},
      {"a gem on the desk", {"7 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    w.Board(c.board);
    std::set<int> singles;
    int gems = 0, singleCount = 0;
    for (int i = 0; i < 6000; ++i) {
      DiceInfo p = Next();
      if (p.single) {
        singles.insert(p.a);
        ++singleCount;
        gems += p.a == Dice::kGem ? 1 : 0;
      } else {
        EXPECT_NE(p.a, p.b);
        EXPECT_GE(std::min(p.a, p.b), 1);
        // The cap is the highest single of the case, but at most 6. With only 1s on the desk it is
        // 2, which leaves the pairs (1,2) and (2,1); with a gem it is min(7, 6) = 6.
        EXPECT_LE(std::max(p.a, p.b), std::min(*c.singles.rbegin(), 6));
      }
    }
    EXPECT_EQ(singles, c.singles);
    if (c.singles.count(Dice::kGem)) {
      // Gems should be 3 in 99 singles. For 3000 singles that is about 91, give or take 36.
      EXPECT_NEAR(gems, singleCount * 3 / 99.0, singleCount * 0.012);
    }
  }
}

TEST_F(Generator, TheFirstGameDealsItsScriptAndTheGemTutorialTwoGems) {
  PlayerPrefsMgr::SetInt(Dice::StaticTool::kGuideAKey, 0);
  // Declarators in one declaration are initialised left to right, so p1 really is the first piece
  // dealt.
  DiceInfo p1 = Next(), p2 = Next(), p3 = Next();
  EXPECT_TRUE(p1.single);
  EXPECT_EQ(p1.a, 1);
  EXPECT_FALSE(p2.single);
  EXPECT_EQ(std::pair(p2.a, p2.b), std::pair(2, 1));
  EXPECT_EQ(std::pair(p3.a, p3.b), std::pair(1, 3));
  EXPECT_EQ(FactoryMgr::Index, 3);

  FactoryMgr::GuideMax7 = 2;
  for (int i = 0; i < 2; ++i) {
    DiceInfo gem = Next();
    EXPECT_TRUE(gem.single);
    EXPECT_EQ(gem.a, Dice::kGem);
  }
  // The forced gems end at -1, not at 0.
  EXPECT_EQ(FactoryMgr::GuideMax7, -1);
  EXPECT_EQ(FactoryMgr::Index, 3) << "forced gems are not counted as generated pieces";
  EXPECT_NE(Next().a, 0);
}

TEST_F(Generator, AToolReplacesThePieceAndEachMarkComesAtMostOncePerGame) {
  struct ToolCase {
    int tool, value;
  } tools[] = {{1, Dice::kGem}, {2, Dice::kRowRocket}, {3, Dice::kColumnRocket}};
  for (const auto& t : tools) {
    FactoryMgr::Current_();
    DiceInfo* p = FactoryMgr::SetTool(t.tool);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->single && p->IsSuper);
    EXPECT_EQ(p->a, t.value);
    // The tool's piece stays current: asking again returns the same object and draws nothing new.
    EXPECT_EQ(FactoryMgr::Current_(), p);
  }
  DiceInfo* kept = FactoryMgr::Current_();
  EXPECT_EQ(FactoryMgr::SetTool(4), kept) << "an unknown tool changes nothing";

  // A long game with a gem on the desk: every kind of mark shows up once, and only once.
  w.Board({"7 . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  std::map<int, int> marks;
  for (int i = 0; i < 4000; ++i) {
    DiceInfo p = Next();
    // Each die of a piece has its own mark field, and 0 means no mark.
    for (int m : {p.SuperID1, p.SuperID2}) {
      if (m) ++marks[m];
    }
    if (!p.single && p.SuperID1 && p.SuperID2) ADD_FAILURE() << "both dice of a pair marked";
  }
  using Dice::SUPER_DICE;
  // Comparing whole maps catches a missing mark, a repeated one and an unexpected kind alike.
  EXPECT_EQ(marks, (std::map<int, int>{{static_cast<int>(SUPER_DICE::CHEST), 1},
                                       {static_cast<int>(SUPER_DICE::STAR), 1},
                                       {static_cast<int>(SUPER_DICE::LUCKY), 1},
                                       {static_cast<int>(SUPER_DICE::REVIVE), 1}}));
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_HasSpRev", 0), 1);
}

}  // namespace
