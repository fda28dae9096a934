/*
 * Runs four game controllers with different tags on one bus and checks which of them react to
 * Pause and Play. Each controller keeps its own status, while the InGame flag is shared through
 * their base class. Start sets a game playing, Pause and Play then reach it as messages, and Over
 * or Close ends it.
 */
#include <gtest/gtest.h>

#include "framework/app/GameCoreBase.h"
#include "framework/bus/Msg.h"
#include "tests/support/BusSpy.h"
#include "tests/support/TestWorld.h"

namespace {

class Game final : public GameCoreBase {
 public:
  explicit Game(int tag) : tag_(tag) { InitMgr(); }
  int32_t Tag() const override { return tag_; }

 private:
  int tag_;
};

class GameCore : public ::testing::Test {
 protected:
  // Members are built from top to bottom, so the world and the spy exist before the games, whose
  // constructors call InitMgr, and they also outlive them.
  TestWorld world;
  BusSpy spy;
  Game water{0}, puzzle{1}, merge{2}, dice{6};
};

TEST_F(GameCore, PauseReachesEveryControllerButOnlyThePlayingOneReacts) {
  Msg::Send(MsgID::Pause);
  EXPECT_EQ(spy.Count(MsgID::OpenPauseWnd), 0);

  dice.Start(nullptr);
  EXPECT_TRUE(spy.Saw("PlayClipSound 通用游戏开始"));
  EXPECT_TRUE(GameCoreBase::InGame);
  IMsgRst* r = Msg::Send(MsgID::Pause);
  EXPECT_EQ(r->I(), 1);
  EXPECT_TRUE(spy.Saw("OpenPauseWnd 6"));
  // All four controllers exist here, so a count of one proves that the idle ones open no window;
  // the 6 above is the tag of the playing game.
  EXPECT_EQ(spy.Count(MsgID::OpenPauseWnd), 1);
  EXPECT_EQ(dice.Status(), GameCoreStatus::STOP);
  EXPECT_EQ(water.Status(), GameCoreStatus::NONE);
  EXPECT_FALSE(GameCoreBase::InGame);

  Msg::Send(MsgID::Play);
  EXPECT_EQ(dice.Status(), GameCoreStatus::PLAYER);
  EXPECT_EQ(water.Status(), GameCoreStatus::NONE);
}

TEST_F(GameCore, PauseWhileTheBlockPuzzlePlaysOpensItsPauseWindow) {
  puzzle.Start(nullptr);
  Msg::Send(MsgID::Pause);
  EXPECT_TRUE(spy.Saw("OpenPauseWnd 1"));
}

TEST_F(GameCore, RestartCountsADailyGameAndLogsTheFirstThreeGames) {
  struct {
    Game* game;
    const char* log;
  } cases[] = {{&water, "UmengLog Enter_Game 倒水"}, {&puzzle, "UmengLog Enter_Game 1010"}, {&merge, "UmengLog Enter_Game 2048"}};
  for (const auto& c : cases) {
    spy.Clear();
    c.game->Restart(nullptr);
    EXPECT_TRUE(spy.Saw("CompleteTask 4 1 1"));
    EXPECT_TRUE(spy.Saw(c.log));
  }
  spy.Clear();
  dice.Restart(nullptr);
  EXPECT_TRUE(spy.Saw("CompleteTask 4 1 1"));
  EXPECT_EQ(spy.Count(MsgID::UmengLog), 0);
  // Restart alone does not begin play: the status is still NONE.
  EXPECT_EQ(dice.Status(), GameCoreStatus::NONE);
}

TEST_F(GameCore, OverAndCloseEndTheGame) {
  water.Start(nullptr);
  EXPECT_EQ(water.Over(nullptr)->I(), 1);
  EXPECT_EQ(water.Status(), GameCoreStatus::OVER);
  EXPECT_FALSE(GameCoreBase::InGame);
  water.Start(nullptr);
  water.Close(nullptr);
  EXPECT_EQ(water.Status(), GameCoreStatus::OVER);
  // A paused-over game ignores Play.
  Msg::Send(MsgID::Play);
  EXPECT_EQ(water.Status(), GameCoreStatus::OVER);
}

}  // namespace
