/*
 * Runs the analytics service and the crash reporter against real files in a temporary folder.
 * Analytics tests put a sign into the settings while the world is being set up, step a frame so
 * the service can start, then send bus messages and look at the JSON lines, the log or the drop
 * counter. Crash tests either plant an old report before the first frame or fork a child that dies
 * on purpose. Settings have to be in place before the first frame, because starting is decided by
 * then.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include <nlohmann/json.hpp>

#include "framework/bus/Msg.h"
#include "platform/devices/CrashReports.h"
#include "tests/services/ServicesWorld.h"
#include "tests/support/LogCapture.h"

namespace {

// Parses one JSON value per line, so a blank or half-written line throws and fails the test. A
// file that can't be opened yields an empty vector, which the size check in the caller then
// reports.
std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

TEST(Analytics, EventsAreWrittenOneLineEachOnceStarted) {
  ServicesWorld s([] { devices::Settings::Get().Set("analytics.sign", "desk|key123|channel9"); });
  s.world->Frames(1);
  ASSERT_TRUE(devices::AnalyticsService::Get().Started());
  Msg::UmengLog("Enter_Game", "倒水");
  Msg::Send(MsgID::UmengLvEnter, 12);
  Msg::Send(MsgID::UmengLvSuccess, 12);
  Msg::Send(MsgID::UmengLvFail, 13);
  auto lines = Lines(s.dir / "events.jsonl");
  // Stops the test here when the count is off, since the checks below index up to lines[3].
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["id"], "Enter_Game");
  EXPECT_EQ(lines[0]["label"], "倒水");
  EXPECT_TRUE(lines[0]["time"].is_number_integer());
  EXPECT_EQ(lines[1]["kind"], "level_start");
  EXPECT_EQ(lines[1]["label"], "12");
  EXPECT_EQ(lines[2]["kind"], "level_finish");
  EXPECT_EQ(lines[3]["kind"], "level_fail");
  EXPECT_EQ(lines[3]["label"], "13");
}

TEST(Analytics, WithoutASignNothingStartsAndEventsAreDropped) {
  for (const char* sign : {"", "only|two"}) {
    // A new world on each pass resets the service, so the drop count below starts from zero both
    // times. The second sign has two parts where the sign in the test above has three.
    ServicesWorld s([sign] { devices::Settings::Get().Set("analytics.sign", sign); });
    s.world->Frames(1);
    EXPECT_FALSE(devices::AnalyticsService::Get().Started()) << sign;
    Msg::UmengLog("PassLevel", "3");
    EXPECT_FALSE(std::filesystem::exists(s.dir / "events.jsonl"));
    EXPECT_EQ(devices::AnalyticsService::Get().Dropped(), 1);
  }
}

TEST(Analytics, UnwritableEventsFileIsLoggedOnceAndNothingBreaks) {
  ServicesWorld s([] { devices::Settings::Get().Set("analytics.sign", "a|b|c"); });
  // Opening a directory for writing fails even for a privileged user, which a permission change
  // would not guarantee.
  std::filesystem::create_directories(s.dir / "events.jsonl");  // a folder where the file should be
  s.world->Frames(1);
  LogCapture log;
  Msg::UmengLog("USE", "回退");
  Msg::UmengLog("USE", "加瓶子");
  // Two events fail but one log line appears, while the drop counter below still counts both.
  EXPECT_EQ(log.CountContaining("cannot be written"), 1);
  EXPECT_EQ(devices::AnalyticsService::Get().Dropped(), 2);
}

TEST(CrashReports, EarlierReportsAreAnnouncedOnceAndKept) {
  TempDir data;
  data.Write("crash-100.txt", "reason: test");
  ServicesWorld s;
  // The copy has to be there before the first frame, because that frame is when earlier reports
  // are looked for and moved into "reported".
  std::filesystem::copy_file(data / "crash-100.txt", s.dir / "crash-100.txt");
  LogCapture log;
  s.world->Frames(1);
  EXPECT_TRUE(log.Contains("a crash report from an earlier run exists"));
  EXPECT_TRUE(std::filesystem::exists(s.dir / "reported/crash-100.txt"));
  EXPECT_TRUE(devices::CrashReports::Existing(s.dir.Path()).empty());
}

TEST(CrashReports, ADyingProcessLeavesAReportWithItsStack) {
  TempDir dir;
  // The crash happens in a child process so that the signal ends the child and not the test
  // runner.
  pid_t child = fork();
  if (child == 0) {
    devices::CrashReports::Install(dir.Path());
    std::raise(SIGABRT);
    // Reached only if the raise returns. The child then exits normally, skipping the exit handlers
    // inherited from the test runner, and the WIFSIGNALED check fails.
    _exit(0);
  }
  int status = 0;
  // Waits for the child to end, so the report is no longer being written when it is read below.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  auto reports = devices::CrashReports::Existing(dir.Path());
  ASSERT_EQ(reports.size(), 1u);
  std::ifstream in(reports[0]);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("reason: Aborted"), std::string::npos) << text;
  EXPECT_NE(text.find("stack:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[0x"), std::string::npos) << text;  // stack frames
}

}  // namespace
