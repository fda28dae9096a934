// Plays Dice Master through the real program and its automation driver: from the main window's
// panel, the first game's tutorial, then free play from the desk, piece and touch points the dump
// gives, a restart of the program in the middle that must find the game as it was left, and on
// to the full desk, the revive offer and the result.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TestWorld.h"

namespace {

using nlohmann::json;

// One run of the program, fed one driver command at a time.
class Session {
 public:
  explicit Session(const std::filesystem::path& data) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      close(in[1]);
      close(out[0]);
      std::string d = data.string();
      execl(WS_PROGRAM, WS_PROGRAM, "--headless", "--seed", "5", "--data-dir", d.c_str(), "--script", "-",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~Session() {
    if (to_) fclose(to_);
    if (from_) fclose(from_);
    if (pid_ > 0) waitpid(pid_, &status_, 0);
  }
  bool Ok() const { return to_ && from_ && pid_ > 0; }

  std::string Ask(const std::string& cmd) {
    fprintf(to_, "%s\n", cmd.c_str());
    fflush(to_);
    std::string line;
    char buf[1 << 16];
    while (fgets(buf, sizeof buf, from_)) {
      line += buf;
      if (!line.empty() && line.back() == '\n') break;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  json Dump() {
    std::string l = Ask("dump");
    if (l.rfind("ok {", 0) != 0) return nullptr;
    return json::parse(l.substr(3), nullptr, false);
  }
  bool Open(const json& d, const std::string& name) {
    for (const auto& w : d["windows"]) {
      if (w["name"] == name && w["visible"].get<bool>()) return true;
    }
    return false;
  }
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
        if (Open(d, w)) {
          Ask(std::string("click ") + w + "/_BtmPanel/_CloseBtn");
          Ask("wait 600");
          closed = true;
        }
      }
      if (!closed) return;
    }
  }
  int Quit() {
    Ask("quit");
    fclose(to_);
    to_ = nullptr;
    waitpid(pid_, &status_, 0);
    pid_ = -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  int status_ = 0;
};

bool Empty(const json& desk, int x, int y) {
  return x >= 0 && x < 5 && y >= 0 && y < 5 && desk[static_cast<size_t>(y * 5 + x)][0].get<int>() == 0;
}

// One free move: a single goes to an empty cell whose neighbours differ from it (else any empty
// cell), a pair to two empty cells side by side or, turned, one above the other. False when the
// piece fits nowhere.
bool PlayOne(Session& s, json d) {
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
    s.Ask("tap " + Session::At(d["dice"]["rotateAt"]));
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
    Session s(data);
    ASSERT_TRUE(s.Ok());
    s.Ask("wait 4000");            // the first launch opens the water game
    s.Ask("send CloseWater");      // and leaving it shows the main window
    s.Ask("wait 800");
    s.ToMainWindow();
    ASSERT_TRUE(s.Open(s.Dump(), "MainWnd"));
    s.Ask("tap 360 578");          // the Dice Master panel
    s.Ask("wait 1500");
    json d = s.Settle();
    ASSERT_TRUE(s.Open(d, "DiceMain"));
    EXPECT_EQ(d["store"]["_IsGuideA"], 0);

    // The tutorial's three pieces on its cells: (2, 1); (1, 2) and (2, 2); turned, (3, 1) and (3, 2).
    s.DropOn(d["dice"], 1 * 5 + 2);
    d = s.Settle();
    EXPECT_EQ(d["dice"]["desk"][7], json::array({1, 0}));
    s.DropOn(d["dice"], 2 * 5 + 1);
    d = s.Settle();
    s.Ask("tap " + Session::At(d["dice"]["rotateAt"]));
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

  Session s(data);
  ASSERT_TRUE(s.Ok());
  s.Ask("wait 4000");
  s.ToMainWindow();
  s.Ask("tap 360 578");
  s.Ask("wait 1500");
  json d = s.Settle();
  ASSERT_TRUE(s.Open(d, "DiceMain"));
  EXPECT_EQ(d["dice"]["desk"], kept["desk"]) << "the board as it was left";
  EXPECT_EQ(d["dice"]["score"], kept["score"]);
  EXPECT_EQ(d["dice"]["revives"], 3);

  // On to a full desk: the notice, the revive offer (one video watched if there is one), and at
  // the next full desk the offer declined, the game over and its result.
  bool offered = false, declined = false;
  for (int guard = 0; guard < 500 && !d["dice"]["over"].get<bool>(); ++guard) {
    if (s.Open(d, "Continue")) {
      if (!offered) {
        offered = true;
        EXPECT_EQ(d["dice"]["revives"], 2) << "the offer takes a revive";
        s.Ask("click Continue/_LookAdsBtn");
        s.Ask("wait 2000");
        d = s.Settle();
        if (!s.Open(d, "Continue")) continue;
      }
      s.Ask("click Continue/_BtmPanel/_CloseBtn");
      declined = true;
      s.Ask("wait 600");
      d = s.Dump();
      continue;
    }
    if (s.Open(d, "NullStep")) {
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
  EXPECT_TRUE(s.Open(d, "DiceResultWnd"));
  const int score = d["dice"]["score"].get<int>();
  EXPECT_GT(score, 11);
  EXPECT_EQ(d["store"]["_MaxScore"], score);
  EXPECT_EQ(d["dice"]["best"], score);
  s.Ask("wait 3000");
  if (s.Open(s.Dump(), "HightScoreWnd")) s.Ask("tap 360 640");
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
