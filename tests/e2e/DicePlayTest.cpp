// Plays Dice Master through the real program and its automation driver: from the main window's
// panel, the first game's tutorial, then free play from the desk, piece and touch points the dump
// gives, a restart of the program in the middle that must find the game as it was left, and on
// to the full desk, the revive offer and the result.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/Session.h"
#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

// The program for these games: seeded, with the driver helpers of Dice Master.
class DiceSession : public Session {
 public:
  explicit DiceSession(const std::filesystem::path& data) : Session(data, {}, 5) {}

  // Waits until nothing of the game runs.
  json Settle() {
    json d;
    for (int i = 0; i < 100; ++i) {
      d = Dump();
      if (!d["dice"]["busy"].get<bool>()) break;
      Ask("wait 100");
    }
    return d;
  }
  static std::string At(const json& p) { return std::to_string(p[0].get<int>()) + " " + std::to_string(p[1].get<int>()); }
  // Drags the piece so that its left or upper die lands on the cell of index Y * 5 + X.
  void DropOn(const json& dice, int index) {
    Ask("drag " + At(dice["dragFrom"]) + " " + At(dice["cells"][static_cast<size_t>(index)]) + " 250");
  }
  // Closes what the shell shows over the main window at a start (the rating, the share offer).
  void ToMainWindow() {
    for (int i = 0; i < 4; ++i) {
      json d = Dump();
      bool closed = false;
      for (const char* w : {"GoodWnd", "ShareFriendWnd", "SignWnd"}) {
        if (Shows(d, w)) {
          Ask(std::string("click ") + w + "/_BtmPanel/_CloseBtn");
          Ask("wait 600");
          closed = true;
        }
      }
      if (!closed) return;
    }
  }
};

bool Empty(const json& desk, int x, int y) {
  return x >= 0 && x < 5 && y >= 0 && y < 5 && desk[static_cast<size_t>(y * 5 + x)][0].get<int>() == 0;
}

// One free move: a single goes to an empty cell whose neighbours differ from it (else any empty
// cell), a pair to two empty cells side by side or, turned, one above the other. False when the
// piece fits nowhere.
bool PlayOne(DiceSession& s, json d) {
  const json desk = d["dice"]["desk"];
  if (d["dice"]["piece"].is_null()) return false;
  auto calm = [&](int x, int y, int v) {
    for (auto [dx, dy] : {std::pair{0, -1}, {0, 1}, {-1, 0}, {1, 0}}) {
      int nx = x + dx, ny = y + dy;
      if (nx >= 0 && nx < 5 && ny >= 0 && ny < 5 && desk[static_cast<size_t>(ny * 5 + nx)][0].get<int>() == v) return false;
    }
    return true;
  };
  if (d["dice"]["piece"]["single"].get<bool>()) {
    int any = -1;
    for (int i = 0; i < 25; ++i) {
      if (!Empty(desk, i % 5, i / 5)) continue;
      if (any < 0) any = i;
      if (calm(i % 5, i / 5, d["dice"]["piece"]["a"].get<int>())) {
        any = i;
        break;
      }
    }
    if (any < 0) return false;
    s.DropOn(d["dice"], any);
    return true;
  }
  // A pair: its rotation decides whether it lies flat (0, 2) or upright (1, 3); it turns once if
  // it fits only the other way.
  for (int turn = 0; turn < 2; ++turn) {
    bool upright = d["dice"]["piece"]["rotation"].get<int>() % 2 == 1;
    for (int i = 0; i < 25; ++i) {
      int x = i % 5, y = i / 5;
      if (Empty(desk, x, y) && Empty(desk, upright ? x : x + 1, upright ? y + 1 : y)) {
        s.DropOn(d["dice"], i);
        return true;
      }
    }
    s.Ask("tap " + DiceSession::At(d["dice"]["rotateAt"]));
    d = s.Settle();
    if (d["dice"]["piece"].is_null()) return false;
  }
  return false;
}

TEST(DicePlay, FromThePanelThroughTheTutorialAndARestartToTheResult) {
  TempDir dir;
  auto data = dir / "data";
  json kept;
  {
    DiceSession s(data);
    ASSERT_TRUE(s.Ok());
    s.Ask("wait 4000");            // the first launch opens the water game
    s.Ask("send CloseWater");      // and leaving it shows the main window
    s.Ask("wait 800");
    s.ToMainWindow();
    ASSERT_TRUE(s.Shows(s.Dump(), "MainWnd"));
    s.Ask("tap 360 578");          // the Dice Master panel
    s.Ask("wait 1500");
    json d = s.Settle();
    ASSERT_TRUE(s.Shows(d, "DiceMain"));
    EXPECT_EQ(d["store"]["_IsGuideA"], 0);

    // The tutorial's three pieces on its cells: (2, 1); (1, 2) and (2, 2); turned, (3, 1) and (3, 2).
    s.DropOn(d["dice"], 1 * 5 + 2);
    d = s.Settle();
    EXPECT_EQ(d["dice"]["desk"][7], json::array({1, 0}));
    s.DropOn(d["dice"], 2 * 5 + 1);
    d = s.Settle();
    s.Ask("tap " + DiceSession::At(d["dice"]["rotateAt"]));
    d = s.Settle();
    EXPECT_EQ(d["dice"]["piece"]["rotation"], 1);
    s.DropOn(d["dice"], 1 * 5 + 3);
    d = s.Settle();
    EXPECT_EQ(d["dice"]["desk"][8], json::array({2, 0})) << "three 1s made a 2 on (3, 1)";
    EXPECT_EQ(d["dice"]["score"], 11);
    EXPECT_EQ(d["store"]["_IsGuideA"], 1);

    // Free play for a while, then the program quits in the middle of the game.
    for (int move = 0; move < 6; ++move) {
      ASSERT_TRUE(PlayOne(s, d)) << "move " << move;
      d = s.Settle();
    }
    s.Ask("wait 600");
    kept = s.Settle()["dice"];
    EXPECT_EQ(s.Quit(), 0);
  }

  DiceSession s(data);
  ASSERT_TRUE(s.Ok());
  s.Ask("wait 4000");
  s.ToMainWindow();
  s.Ask("tap 360 578");
  s.Ask("wait 1500");
  json d = s.Settle();
  ASSERT_TRUE(s.Shows(d, "DiceMain"));
  EXPECT_EQ(d["dice"]["desk"], kept["desk"]) << "the board as it was left";
  EXPECT_EQ(d["dice"]["score"], kept["score"]);
  EXPECT_EQ(d["dice"]["revives"], 3);

  // On to a full desk: the notice, the revive offer (one video watched if there is one), and at
  // the next full desk the offer declined, the game over and its result.
  bool offered = false, declined = false;
  for (int guard = 0; guard < 500 && !d["dice"]["over"].get<bool>(); ++guard) {
    if (s.Shows(d, "Continue")) {
      if (!offered) {
        offered = true;
        EXPECT_EQ(d["dice"]["revives"], 2) << "the offer takes a revive";
        s.Ask("click Continue/_LookAdsBtn");
        s.Ask("wait 2000");
        d = s.Settle();
        if (!s.Shows(d, "Continue")) continue;
      }
      s.Ask("click Continue/_BtmPanel/_CloseBtn");
      declined = true;
      s.Ask("wait 600");
      d = s.Dump();
      continue;
    }
    if (s.Shows(d, "NullStep")) {
      s.Ask("wait 500");
      d = s.Dump();
      continue;
    }
    if (!PlayOne(s, d)) {
      s.Ask("wait 500");
    }
    d = s.Settle();
  }
  ASSERT_TRUE(d["dice"]["over"].get<bool>());
  EXPECT_TRUE(offered);
  EXPECT_TRUE(declined);
  EXPECT_EQ(d["store"]["_DICE_HISTORY"], "");
  s.Ask("wait 2500");
  d = s.Dump();
  EXPECT_TRUE(s.Shows(d, "DiceResultWnd"));
  const int score = d["dice"]["score"].get<int>();
  EXPECT_GT(score, 11);
  EXPECT_EQ(d["store"]["_MaxScore"], score);
  EXPECT_EQ(d["dice"]["best"], score);
  s.Ask("wait 3000");
  if (s.Shows(s.Dump(), "HightScoreWnd")) s.Ask("tap 360 640");
  s.Ask("wait 600");
  EXPECT_EQ(s.Ask("click DiceResultWnd/_Replay"), "ok click DiceResultWnd/_Replay");
  s.Ask("wait 1000");
  d = s.Settle();
  EXPECT_FALSE(d["dice"]["over"].get<bool>());
  EXPECT_EQ(d["dice"]["score"], 0);
  EXPECT_EQ(d["dice"]["revives"], 3);
  EXPECT_EQ(d["dice"]["best"], score);
  EXPECT_EQ(s.Quit(), 0);
}

}  // namespace
