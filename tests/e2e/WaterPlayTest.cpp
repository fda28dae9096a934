// Plays the water game through the real program and its automation driver: the first three
// levels of a fresh installation from the board and touch points the dump gives, then a
// restart of the program that must find the progress stored; and undos around the extra
// bottle, which must leave on screen exactly the board the game plays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/watersort/model/Solver.h"
#include "platform/engine/SqlitePrefs.h"
#include "tests/support/TestWorld.h"

namespace {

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
      execl(WS_PROGRAM, WS_PROGRAM, "--headless", "--seed", "7", "--data-dir", d.c_str(), "--script", "-",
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

  // Sends one command and answers the driver's one-line reply.
  std::string Ask(const std::string& cmd) {
    fprintf(to_, "%s\n", cmd.c_str());
    fflush(to_);
    std::string line;
    char buf[4096];
    while (fgets(buf, sizeof buf, from_)) {
      line += buf;
      if (!line.empty() && line.back() == '\n') break;
    }
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }
  nlohmann::json Dump() {
    std::string l = Ask("dump");
    if (l.rfind("ok {", 0) != 0) return nullptr;
    return nlohmann::json::parse(l.substr(3), nullptr, false);
  }
  void TapBottle(const nlohmann::json& water, int i) {
    auto t = water["touch"][static_cast<size_t>(i)];
    Ask("tap " + std::to_string(t[0].get<int>()) + " " + std::to_string(t[1].get<int>()));
  }
  // Waits until no bottle moves.
  nlohmann::json Settle() {
    nlohmann::json d;
    for (int i = 0; i < 40; ++i) {
      Ask("wait 100");
      d = Dump();
      if (!d["water"]["busy"].get<bool>()) break;
    }
    return d;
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

// Plays the level on screen to its end: the guide's bottle while it holds the screen, else
// the solver's pours on the board the dump shows.
bool PlayLevel(Session& s) {
  nlohmann::json d = s.Dump();
  for (int guard = 0; guard < 100 && !d["water"]["won"].get<bool>(); ++guard) {
    auto& w = d["water"];
    if (w["forced"].get<int>() >= 0) {
      s.TapBottle(w, w["forced"].get<int>());
      d = s.Dump();
      s.TapBottle(d["water"], d["water"]["forced"].get<int>() >= 0 ? d["water"]["forced"].get<int>() : 0);
      d = s.Settle();
      continue;
    }
    std::vector<WaterSort::SlotColors> board;
    for (const auto& b : w["bottles"]) board.push_back(b.get<WaterSort::SlotColors>());
    auto r = WaterSort::Solver::Solve(board);
    if (!r.Solved() || r.pours.empty()) return false;
    s.TapBottle(w, r.pours[0].from);
    s.TapBottle(w, r.pours[0].to);
    d = s.Settle();
  }
  return d["water"]["won"].get<bool>();
}

TEST(WaterPlay, AFreshInstallPlaysLevelsOneToThreeAndARestartFindsTheProgress) {
  TempDir dir;
  auto data = dir / "data";
  {
    Session s(data);
    ASSERT_TRUE(s.Ok());
    s.Ask("wait 4000");  // the splash hands over straight to level 1 on the first launch
    for (int lv = 1; lv <= 3; ++lv) {
      auto d = s.Dump();
      ASSERT_EQ(d["water"]["level"], lv);
      EXPECT_EQ(d["water"]["guide"].get<bool>(), lv <= 2) << lv;
      ASSERT_TRUE(PlayLevel(s)) << "level " << lv;
      s.Ask("wait 1500");
      d = s.Dump();
      EXPECT_EQ(d["store"]["WaterSort._CurLv"], lv + 1);
      EXPECT_EQ(s.Ask("click GameOverWnd/_NoThinkBtn"), "ok click GameOverWnd/_NoThinkBtn");
      s.Ask("wait 800");
    }
    auto d = s.Dump();
    EXPECT_EQ(d["water"]["level"], 4);
    EXPECT_EQ(s.Quit(), 0);
  }
  Session again(data);
  ASSERT_TRUE(again.Ok());
  again.Ask("wait 4000");
  auto d = again.Dump();
  EXPECT_EQ(d["store"]["WaterSort._CurLv"], 4);
  EXPECT_EQ(d["store"]["WaterSort._RewardLv"], 3);
  EXPECT_EQ(d["store"]["WaterSort.BackKey"], 5);
  EXPECT_EQ(d["store"]["WaterSort.AddKey"], 3);
  EXPECT_EQ(d["coins"], 100);
  EXPECT_EQ(d["water"]["level"], 4);
  // The main window opens now; entering the game goes on at level 4 without the guide.
  again.Ask("send OpenWaterSort");
  again.Ask("wait 500");
  d = again.Dump();
  EXPECT_EQ(d["water"]["level"], 4);
  EXPECT_FALSE(d["water"]["guide"].get<bool>());
  EXPECT_EQ(d["store"]["WaterSortGuide"], 1);
  EXPECT_FALSE(d["water"]["touch"].empty());
  EXPECT_EQ(again.Quit(), 0);
}

// A store of a player who has finished the guide and stands at `level`.
void SeedStore(const std::filesystem::path& data, int level) {
  std::filesystem::create_directories(data);
  auto prefs = engine::SqlitePrefs::Open(data / "prefs.db");
  prefs->Begin();
  for (const char* key : {"FirstLogin", "AutoFirst", "WaterSortGuide"}) prefs->SetInt(key, 1);
  prefs->SetInt("WaterSort._CurLv", level);
  prefs->Commit();
}

int LayersOf(const nlohmann::json& bottles, int colour) {
  int n = 0;
  for (const auto& b : bottles) {
    for (const auto& c : b) n += c.get<int>() == colour ? 1 : 0;
  }
  return n;
}

TEST(WaterPlay, UndoingAroundTheExtraBottleShowsTheBoardAndTheLevelStaysWinnable) {
  TempDir dir;
  auto data = dir / "data";
  SeedStore(data, 3);
  Session s(data);
  ASSERT_TRUE(s.Ok());
  s.Ask("wait 4000");
  s.Ask("send OpenWaterSort");
  s.Ask("wait 500");
  auto d = s.Dump()["water"];
  ASSERT_EQ(d["level"], 3);
  // Level 3: 0 = [1, 1, 1, 15], bottles 3 and 4 empty.
  ASSERT_EQ(d["bottles"][0], (nlohmann::json{1, 1, 1, 15}));
  auto step = [&](const std::string& what) {
    d = s.Settle()["water"];
    EXPECT_EQ(d["shown"], d["bottles"]) << "after " << what;
    EXPECT_EQ(LayersOf(d["shown"], 1), 4) << "after " << what;
  };
  s.TapBottle(d, 0);
  s.TapBottle(d, 3);
  step("pour 0 -> 3");
  EXPECT_EQ(s.Ask("click GameWnd/_AddBtn"), "ok click GameWnd/_AddBtn");
  s.Ask("wait 900");
  step("add");
  ASSERT_EQ(d["bottles"].size(), 6u);
  s.Ask("click GameWnd/_BackBtn");
  step("undo");
  ASSERT_EQ(d["bottles"].size(), 6u) << "the extra bottle stays, empty";
  EXPECT_EQ(d["bottles"][5], (nlohmann::json{0, 0, 0, 0}));
  s.TapBottle(d, 0);
  s.TapBottle(d, 5);
  step("pour 0 -> the extra bottle");
  EXPECT_EQ(d["bottles"][5], (nlohmann::json{0, 1, 1, 1}));
  s.Ask("click GameWnd/_BackBtn");
  step("undo");
  EXPECT_EQ(d["bottles"][5], (nlohmann::json{0, 0, 0, 0}));
  EXPECT_EQ(d["bottles"][0], (nlohmann::json{1, 1, 1, 15}));
  // Still one extra bottle per level.
  s.Ask("click GameWnd/_AddBtn");
  s.Ask("wait 900");
  EXPECT_EQ(s.Dump()["water"]["bottles"].size(), 6u);
  ASSERT_TRUE(PlayLevel(s)) << "the level can still be won";
  EXPECT_EQ(s.Quit(), 0);
}

}  // namespace
