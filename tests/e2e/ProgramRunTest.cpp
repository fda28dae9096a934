/*
 * Starts the real program through the shell and judges it from outside: by exit code, printed text
 * and the files it leaves. Program() runs one command to its end and hands back a RunResult for
 * the test to check. Each test has its own TempDir, so no store carries over between them.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TestWorld.h"

namespace {

struct RunResult {
  // Stays -1 if the pipe cannot be opened or the command does not exit normally, so neither passes
  // for a clean 0.
  int code = -1;
  std::string output;  // stdout and stderr together
};

RunResult Program(const std::string& args) {
  RunResult r;
  std::string cmd = std::string(WS_PROGRAM) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
  int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(ProgramRun, HeadlessFramesRunTheSpineAndExitCleanly) {
  TempDir dir;
  RunResult r = Program("--headless --frames 90 --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir / "data/prefs.db"));
  // 90 frames at 60 a second make 1500 ms of game time.
  EXPECT_NE(r.output.find("after 90 frames (1500 ms"), std::string::npos) << r.output;
}

TEST(ProgramRun, UnwritableDataFolderStopsWithAClearMessage) {
  TempDir dir;
  // A plain file as the parent makes creating the folder fail even for root, whom permission bits
  // would not stop.
  dir.Write("blocker", "a file where the folder should be");
  RunResult r = Program("--headless --frames 1 --data-dir " + (dir / "blocker/data").string());
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.output.find("data folder"), std::string::npos) << r.output;
}

TEST(ProgramRun, DamagedStoreIsMovedAsideAndTheGameStarts) {
  TempDir dir;
  dir.Write("data/prefs.db", "garbage garbage garbage garbage garbage garbage garbage garbage");
  RunResult r = Program("--headless --frames 5 --data-dir " + (dir / "data").string());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("started a fresh store"), std::string::npos) << r.output;
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "data")) {
    // Adds 1 for each name that begins with the prefix.
    aside += e.path().filename().string().find("prefs.db.damaged-") == 0;
  }
  EXPECT_EQ(aside, 1);
}

TEST(ProgramRun, MissingResourcesAndBadOptionsAreReported) {
  TempDir dir;
  RunResult noRes = Program("--headless --frames 1 --data-dir " + dir.Path().string() + " --resources " + (dir / "none").string());
  EXPECT_NE(noRes.code, 0);
  EXPECT_NE(noRes.output.find("resources not found"), std::string::npos) << noRes.output;
  RunResult badAds = Program("--headless --ads sometimes");
  EXPECT_NE(badAds.code, 0);
}

}  // namespace
