// The crash handler of the real program: a fatal signal and an uncaught exception each leave a
// report of their own with the version, the time, the last log lines and named stack frames,
// and the next start announces them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/devices/CrashReports.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(CrashReport, ASignalAndAnUncaughtExceptionEachLeaveAFullReport) {
  struct Case {
    const char* fault;
    int signal;
    const char* reason;
  };
  const Case cases[] = {
      {"signal", SIGSEGV, "reason: Segmentation fault\n"},
      {"throw", SIGABRT, "reason: uncaught exception: a fault asked for by --fault throw\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    auto data = dir / "data";
    // Appended rather than added up from temporaries: GCC 12 warns falsely on string&& + literal.
    std::string run = "exec ";
    run.append(WS_PROGRAM).append(" --headless --data-dir ").append(data.string()).append(" --fault ").append(c.fault);
    // Deaths in quick succession (within a second, as a start takes less) keep a report each:
    // each start sets the earlier reports aside under reported/, where a name may not repeat.
    for (int k = 0; k < 3; ++k) {
      int status = std::system(std::string(run).append(" 2>/dev/null").c_str());
      ASSERT_TRUE(WIFSIGNALED(status)) << c.fault << " status " << status;
      EXPECT_EQ(WTERMSIG(status), c.signal) << c.fault;
    }
    auto reports = devices::CrashReports::Existing(data);
    auto aside = devices::CrashReports::Existing(data / "reported");
    reports.insert(reports.end(), aside.begin(), aside.end());
    ASSERT_EQ(reports.size(), 3u) << c.fault;
    std::string text = ReadFile(reports.back());
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_NE(text.find("version: " WS_VERSION "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("time: 20"), std::string::npos) << text;
    EXPECT_NE(text.find(" UTC (unix "), std::string::npos) << text;
    EXPECT_NE(text.find("last log lines:\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[W] dying on purpose: --fault "), std::string::npos) << text;
    // Frames of our own code carry their names. `main` is the one every build keeps as a
    // frame: an optimised build calls on from RunApp without a frame of its own.
    EXPECT_NE(text.find("(main+0x"), std::string::npos) << text;

    // The next start says so and keeps them aside.
    std::string again = WS_PROGRAM;
    again.append(" --headless --frames 5 --data-dir ").append(data.string()).append(" 2>").append((dir / "err.txt").string());
    int status = std::system(again.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadFile(dir / "err.txt").find("a crash report from an earlier run exists"), std::string::npos);
    EXPECT_TRUE(devices::CrashReports::Existing(data).empty());
  }
}

}  // namespace
