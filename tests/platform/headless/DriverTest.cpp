#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/headless/Driver.h"

namespace {

// Records what reaches the scene each frame: the finger events and the back key.
struct InputProbe final : engine::Behaviour {
  void Update() override {
    auto& in = engine::Player::Current()->Input();
    for (const auto& e : in.Events()) {
      const char* k = e.kind == engine::PointerEvent::Kind::Down ? "down" : e.kind == engine::PointerEvent::Kind::Up ? "up" : "move";
      // The cast drops fractions, so the expected texts in the tests use whole coordinates.
      log.push_back(std::string(k) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                    std::to_string(static_cast<int>(e.position.y)));
    }
    if (in.BackPressed()) log.push_back("back");
  }
  std::vector<std::string> log;
};

struct QuitProbe final : engine::Behaviour {
  void OnApplicationQuit() override { ++quits; }
  int quits = 0;
};

class DriverTest : public ::testing::Test {
 protected:
  DriverTest() {
    auto& obj = player.GetScene().Create("probe");
    input = &obj.AddComponent<InputProbe>();
    quit = &obj.AddComponent<QuitProbe>();
    // A failure is told through error, with an empty return. Otherwise the name and arguments come
    // back joined by "|", so "send UpLv 3" is answered with "ok UpLv|3" and shows how the line was
    // split.
    hooks.send = [](const std::string& name, const std::vector<std::string>& args, std::string& error) -> std::string {
      if (name == "Nope") {
        error = "unknown message Nope";
        return {};
      }
      std::string s = name;
      for (const auto& a : args) s += "|" + a;
      return s;
    };
    // Here the returned text is the error itself, and an empty one means that the click worked.
    hooks.click = [](const std::string& path) { return path == "Wnd/_Btn" ? std::string() : "no object " + path; };
  }
  // The answers gather in out, which belongs to the fixture, so a second call in the same test
  // would return the first call's lines as well.
  std::string RunScript(const std::string& script) {
    engine::Driver driver(player, hooks, out);
    std::istringstream in(script);
    driver.Run(in);
    return out.str();
  }
  engine::HeadlessPlayer player;
  engine::DriverHooks hooks;
  InputProbe* input = nullptr;
  QuitProbe* quit = nullptr;
  std::ostringstream out;
};

TEST_F(DriverTest, EveryCommandAnswersOneLineAndBadOnesDoNotStopTheRun) {
  std::string output = RunScript(
      "# a comment line\n"
      "\n"
      "wait 100   # trailing comment\n"
      "wait\n"
      "wait -5\n"
      "tap 10 x\n"
      "fly away\n"
      "key front\n"
      "send OpenMain\n"
      "send UpLv 3\n"
      "send Nope\n"
      "click Wnd/_Btn\n"
      "click Wnd/_Missing\n"
      "tree\n"
      "quit\n"
      "wait 100\n");
  // Comment and blank lines get no answer, and neither does the wait after quit, which is not run.
  // The tree hook is left unset by the fixture, hence "not available".
  EXPECT_EQ(output,
            "ok wait 100\n"
            "error usage: wait MS\n"
            "error usage: wait MS\n"
            "error usage: tap X Y\n"
            "error unknown command fly\n"
            "error usage: key back\n"
            "ok OpenMain\n"
            "ok UpLv|3\n"
            "error unknown message Nope\n"
            "ok click Wnd/_Btn\n"
            "error no object Wnd/_Missing\n"
            "error tree is not available\n"
            "ok quit\n");
  EXPECT_EQ(quit->quits, 1);
}

TEST_F(DriverTest, WaitRunsWholeFramesOfFrameTime) {
  RunScript("wait 1000\nwait 50\n");
  EXPECT_EQ(player.Frame(), 63);  // 60 frames, then 3 more (50 ms is exactly three frames)
  EXPECT_EQ(quit->quits, 1);      // the end of the script quits too
}

TEST_F(DriverTest, TheQuitNoticeReachesTheSceneOnceHoweverTheRunEnds) {
  RunScript("wait 20\nquit\n");
  // The script's quit has already told the scene, so this second notice must not reach it again.
  player.NotifyQuit();  // the application ends the run with a notice of its own
  EXPECT_EQ(quit->quits, 1);
}

// Values that would run for ever or overflow a step count are refused before any frame runs.
TEST_F(DriverTest, TimesCountsAndCoordinatesBeyondTheirBoundsAreRefused) {
  // The values include some just past a bound, such as 3600001 and 60001, and some far too large
  // for an integer, such as 1e300, which must be caught before any conversion.
  std::string output = RunScript(
      "wait 1e12\n"
      "wait 3600001\n"
      "drag 0 0 10 10 1e11\n"
      "drag 0 0 10 10 60001\n"
      "tap 1e300 5\n"
      "drag 0 0 -1e9 10 50\n"
      "quit\n");
  EXPECT_EQ(output,
            "error wait 1e12: at most 3600000 ms at a time\n"
            "error wait 3600001: at most 3600000 ms at a time\n"
            "error drag: at most 60000 ms\n"
            "error drag: at most 60000 ms\n"
            "error tap: coordinates are at most 100000 away from 0\n"
            "error drag: coordinates are at most 100000 away from 0\n"
            "ok quit\n");
  // No frame and no finger event: a refused drag must not leave a down without its up.
  EXPECT_EQ(player.Frame(), 0);
  EXPECT_TRUE(input->log.empty());
}

TEST_F(DriverTest, TheLongestDragRunsItsWholeStepCount) {
  RunScript("drag 0 0 3600 0 60000\n");
  // 60000 ms at 60 frames a second are 3600 steps, and 3600 units over them make 1 unit a step.
  // Index 0 is the down, so the index of a move equals its x.
  ASSERT_EQ(input->log.size(), 3602u);  // down, 3600 moves of one frame each, up
  EXPECT_EQ(input->log[1], "move 1,0");
  EXPECT_EQ(input->log[3600], "move 3600,0");
}

TEST_F(DriverTest, TapAndDragFeedTheFinger) {
  RunScript("tap 100 200\ndrag 0 0 30 60 50\nkey back\n");
  // 50 ms are three frames, so the drag to 30,60 moves by 10,20 each frame. The last move lands on
  // the end point and the up repeats it.
  EXPECT_EQ(input->log, (std::vector<std::string>{"down 100,200", "up 100,200", "down 0,0", "move 10,20", "move 20,40",
                                                  "move 30,60", "up 30,60", "back"}));
}

// An answer stream that reads the dumped file the moment each answer line is complete, as a
// client reading the driver's output would.
class ReadOnAnswer final : public std::streambuf {
 public:
  explicit ReadOnAnswer(std::filesystem::path file) : file_(std::move(file)) {}
  std::vector<std::string> seen;
  const std::string& str() const { return text_; }

 protected:
  // No put area: every character comes here.
  int_type overflow(int_type c) override {
    // The answer text is kept too, and each newline takes one snapshot of the file, so seen[i] is
    // the file's content at the moment answer i was complete.
    text_ += static_cast<char>(c);
    if (c == '\n') {
      std::ifstream in(file_);
      seen.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return c;
  }

 private:
  std::filesystem::path file_;
  std::string text_;
};

TEST_F(DriverTest, ADumpFileIsCompleteWhenItsAnswerArrivesAndAFailedOneLeavesNothing) {
  // The process id keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("ws-dump-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto file = dir / "state.json";
  const std::string doc(200000, 'x');  // larger than any stream buffer
  hooks.dump = [&] { return doc; };
  ReadOnAnswer answers(file);
  std::ostream answerOut(&answers);
  {
    engine::Driver driver(player, hooks, answerOut);
    driver.Execute("dump " + file.string());
    // The parent folder does not exist, so this dump has to fail with an answer of its own, and
    // the first file must stay.
    driver.Execute("dump " + (dir / "missing" / "x.json").string());
  }
  ASSERT_EQ(answers.seen.size(), 2u);
  // The extra 1 is the newline that ends the dump. If the file were still partly in a buffer when
  // the answer came, the snapshot would be shorter.
  EXPECT_EQ(answers.seen[0].size(), doc.size() + 1);
  EXPECT_TRUE(answers.seen[0] == doc + "\n");
  EXPECT_EQ(answers.str().substr(0, 8), "ok dump ");
  EXPECT_NE(answers.str().find("error cannot write"), std::string::npos);
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"state.json"});  // no temporary file stays behind
  std::filesystem::remove_all(dir);
}

}  // namespace
