// Plays Block Merge through the real program and its automation driver: from a fresh install the
// Block Merge panel of the main window is tapped, the guide's three shots and then a game are
// played by tapping the columns the dump gives, and after every shot the board the dump shows is
// checked against the board rules (the model library, fed the board and the block dumped before
// the shot). The program is then started again and must resume the game where it stood.
#include <gtest/gtest.h>

#include <tuple>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/bus/MessageCenter.h"
#include "framework/bus/MessagerBase.h"
#include "framework/bus/MsgPayloads.h"
#include "games/blockmerge/model/Launch2048Ctrl.h"
#include "games/blockmerge/model/Launch2048Params.h"
#include "tests/e2e/Session.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace LaunchDrop2048;
using Rows = std::vector<std::vector<std::string>>;

// The program for this game: seeded, no ads (so no card stands over the board), with the driver
// helpers of Block Merge. `Ask` answers every line of a reply (a `tree` prints several).
class MergeSession : public Session {
 public:
  explicit MergeSession(const std::filesystem::path& data) : Session(data, {"--ads", "nofill"}, 11) {}

  std::vector<std::string> Ask(const std::string& cmd) { return Lines(cmd); }
  void Tap(double x, double y) { Ask("tap " + std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y))); }
};

// Waits until the board takes a shot and no window stands over it, closing the reward windows
// with their free way out. Answers the last dump.
nlohmann::json Settle(MergeSession& s) {
  nlohmann::json d;
  for (int i = 0; i < 120; ++i) {
    s.Ask("wait 100");
    d = s.Dump();
    const std::string top = Session::Top(d);
    if (top == "LaunchGreatWnd") {
      s.Ask("wait 600");
      s.Ask("click LaunchGreatWnd/_ResumeLab");
    } else if (top == "LaunchDoubleNumWnd") {
      s.Ask("wait 600");
      s.Ask("click LaunchDoubleNumWnd/_ResumeLab");
    } else if (top == "LaunchWnd" && !d["blockMerge"]["busy"].get<bool>()) {
      return d;
    }
  }
  return d;
}

// Collects the score the board's merges add while the reference model settles. It stays on the
// bus for the whole test (a handler object never leaves the message centre).
class ScoreSpy final : public MessagerBase {
 public:
  ScoreSpy() {
    Bind(MsgID::LaunchAddScore, [this](IMsg* m) -> IMsgRst* {
      if (auto* b = dynamic_cast<MsgBigData*>(m)) sum = sum + b->Value;
      return nullptr;
    });
  }
  BigData sum;
};

// The reference: the model library with the dumped board and block, shot into a column and
// settled, with each step group retired a tick after it was made, as the view does.
struct Prediction {
  bool shot = false;
  Rows board;
  BigData gained;
  BigData firstScore;
};

ScoreSpy* gSpy = nullptr;

Prediction Predict(const nlohmann::json& bm, int column, const BigData& firstScore) {
  Launch2048Ctrl ctrl;
  ctrl.Persist = false;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 5; ++x) {
      std::string v = bm["board"][y][x].get<std::string>();
      if (v.empty()) continue;
      LaunchBox b{BigData(v)};
      b.CoinNum = bm["coins"][y][x].get<int>();
      ctrl.Put(x, y, b);
    }
  }
  ctrl.CtrlBox = LaunchBox(BigData(bm["next"].get<std::string>()));
  Launch2048Params::FirstScore = firstScore;
  gSpy->sum = BigData();
  Prediction p;
  p.shot = ctrl.Launch(column);
  for (int i = 0; i < 400 && p.shot; ++i) {
    if (ctrl.Status == LaunchCtrlStatus::NORMAL && ctrl.StepGroup.empty()) break;
    ctrl.OnUpdate(16);
    ctrl.DropSteps();
  }
  p.board.assign(6, std::vector<std::string>(5));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 5; ++x) {
      if (const LaunchBox* b = ctrl.At(x, y)) p.board[y][x] = b->Score.ToLongNum(false);
    }
  }
  p.gained = gSpy->sum;
  p.firstScore = Launch2048Params::FirstScore;
  return p;
}

// The column a careful player picks: the one that leaves the fewest blocks, then gains most, then
// keeps its column lowest.
int Choose(const nlohmann::json& bm, const BigData& firstScore) {
  int best = -1;
  std::tuple<int, BigData, int> bestKey;
  for (int c = 0; c < 5; ++c) {
    Prediction p = Predict(bm, c, firstScore);
    if (!p.shot) continue;
    int blocks = 0, height = 0;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 5; ++x) blocks += !p.board[y][x].empty();
      height += !p.board[y][c].empty();
    }
    std::tuple<int, BigData, int> key{-blocks, p.gained, -height};
    if (best < 0 || std::get<0>(key) > std::get<0>(bestKey) ||
        (std::get<0>(key) == std::get<0>(bestKey) &&
         (std::get<1>(key) > std::get<1>(bestKey) ||
          (std::get<1>(key) == std::get<1>(bestKey) && std::get<2>(key) > std::get<2>(bestKey))))) {
      best = c;
      bestKey = key;
    }
  }
  return best;
}

Rows BoardOf(const nlohmann::json& bm) { return bm["board"].get<Rows>(); }

// Taps the fourth game panel of the main window, Block Merge's, and waits for what it opens.
nlohmann::json EnterFromPanel(MergeSession& s) {
  // A window the program opened by itself (sign-in, rating) is closed first.
  for (int i = 0; i < 5; ++i) {
    std::string top = Session::Top(s.Dump());
    if (top == "MainWnd") break;
    s.Ask("click " + top + "/_BtmPanel/_CloseBtn");
    s.Ask("wait 600");
  }
  std::vector<std::array<int, 4>> panels;
  for (const auto& line : s.Ask("tree MainWnd")) {
    std::istringstream in(line);
    std::string name, kind;
    std::array<int, 4> r{};
    if (in >> name >> kind >> r[0] >> r[1] >> r[2] >> r[3] && name == "GamePanel") panels.push_back(r);
  }
  if (panels.size() < 4) return nullptr;
  s.Tap(panels[3][0] + panels[3][2] / 2.0, panels[3][1] + panels[3][3] / 2.0);
  s.Ask("wait 800");
  return s.Dump();
}

// One shot by tap into `column`, checked against the reference. Answers the dump after it.
// `added` are blocks the game puts on the board after the shot by itself (the guide's third step).
nlohmann::json ShootAndCheck(MergeSession& s, const nlohmann::json& before, int column, BigData& firstScore,
                             const std::vector<std::tuple<int, int, std::string>>& added = {}) {
  const auto& bm = before["blockMerge"];
  Prediction p = Predict(bm, column, firstScore);
  for (const auto& [x, y, v] : added) p.board[static_cast<size_t>(y)][static_cast<size_t>(x)] = v;
  const auto& tap = bm["columns"][column];
  s.Tap(tap[0].get<double>(), tap[1].get<double>());
  nlohmann::json after = Settle(s);
  const auto& am = after["blockMerge"];
  EXPECT_TRUE(p.shot);
  EXPECT_EQ(BoardOf(am), p.board) << "shot " << bm["next"] << " into column " << column << " of " << bm["board"];
  EXPECT_EQ(BigData(am["score"].get<std::string>()), BigData(bm["score"].get<std::string>()) + p.gained);
  // Coins: none on empty cells or on merge results, 0 to 2 anywhere.
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 5; ++x) {
      int coins = am["coins"][y][x].get<int>();
      EXPECT_GE(coins, 0);
      EXPECT_LE(coins, 2);
      if (am["board"][y][x].get<std::string>().empty()) {
        EXPECT_EQ(coins, 0);
      }
    }
  }
  firstScore = p.firstScore;
  return after;
}

TEST(BlockMergePlay, AFreshInstallPlaysTheGuideAndAGameByTapsAndARestartResumesIt) {
  TempDir dir;
  auto data = dir / "data";
  MessageCenter bus;  // the reference model's messages land here
  ScoreSpy spy;
  gSpy = &spy;
  BigData firstScore(256);
  Rows beforeQuit;
  std::string scoreBeforeQuit;
  int shots = 0;
  {
    MergeSession s(data);
    ASSERT_TRUE(s.Ok());
    s.Ask("wait 4000");
    s.Ask("send OpenMain");
    s.Ask("wait 800");
    ASSERT_NE(EnterFromPanel(s), nullptr);
    nlohmann::json d = Settle(s);
    ASSERT_EQ(Session::Top(d), "LaunchWnd");
    ASSERT_EQ(d["blockMerge"]["columns"].size(), 5u);

    // The guide: a 2 into column 1, a 2 onto it (then the guide puts a 4 at the top of column 3),
    // and a 4 between the two 4s makes 16.
    d = ShootAndCheck(s, d, 1, firstScore);
    d = ShootAndCheck(s, d, 1, firstScore, {{3, 0, "4"}});
    d = ShootAndCheck(s, d, 2, firstScore);
    EXPECT_EQ(d["blockMerge"]["board"][0][2], "16");
    EXPECT_EQ(d["blockMerge"]["score"], "20");
    EXPECT_EQ(d["store"]["LaunchGuide"], 1);

    // A game: the greedy column each time, every board checked.
    for (; shots < 80; ++shots) {
      if (d["blockMerge"]["over"].get<bool>()) break;
      int column = Choose(d["blockMerge"], firstScore);
      if (column < 0) break;
      d = ShootAndCheck(s, d, column, firstScore);
      if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GE(shots, 40);
    EXPECT_EQ(d["blockMerge"]["best"], d["blockMerge"]["score"]);
    EXPECT_EQ(d["blockMerge"]["todayBest"], d["blockMerge"]["score"]);
    beforeQuit = BoardOf(d["blockMerge"]);
    scoreBeforeQuit = d["blockMerge"]["score"].get<std::string>();
    EXPECT_EQ(s.Quit(), 0);
  }

  // The program again: entering Block Merge resumes the board and the score, behind tap-to-start.
  MergeSession s(data);
  ASSERT_TRUE(s.Ok());
  s.Ask("wait 4000");
  auto d = s.Dump();
  EXPECT_EQ(d["blockMerge"]["score"], scoreBeforeQuit);
  d = EnterFromPanel(s);
  ASSERT_EQ(Session::Top(d), "Taptostart");
  s.Tap(360, 640);
  d = Settle(s);
  EXPECT_EQ(BoardOf(d["blockMerge"]), beforeQuit);
  EXPECT_EQ(d["blockMerge"]["score"], scoreBeforeQuit);
  EXPECT_FALSE(d["blockMerge"]["over"].get<bool>());
  // A resumed board raises the game's largest value to its largest block.
  for (const auto& row : BoardOf(d["blockMerge"])) {
    for (const auto& v : row) {
      if (!v.empty() && BigData(v) > firstScore) firstScore = BigData(v);
    }
  }
  for (int i = 0; i < 5 && !d["blockMerge"]["over"].get<bool>(); ++i) {
    int column = Choose(d["blockMerge"], firstScore);
    if (column < 0) break;
    d = ShootAndCheck(s, d, column, firstScore);
  }
  EXPECT_EQ(s.Quit(), 0);
}

}  // namespace
