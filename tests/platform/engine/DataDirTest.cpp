/*
 * Checks how engine::PrepareDataDir guards a data folder: a held lock turns a second caller away,
 * and a failed write probe is reported as an error.
 */
#include <gtest/gtest.h>

#include "platform/engine/DataDir.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

TEST(DataDir, SecondUserOfAFolderIsToldItIsInUseUntilTheFirstLetsGo) {
  TempDir dir;
  auto first = engine::PrepareDataDir(dir / "data", "app");
  ASSERT_EQ(first.error, "");
  ASSERT_NE(first.lock, nullptr);
  auto second = engine::PrepareDataDir(dir / "data", "app");
  EXPECT_EQ(second.lock, nullptr);
  EXPECT_NE(second.error.find("already running with the data folder"), std::string::npos) << second.error;
  // Dropping the lock object is what frees the folder; until then even this same process is
  // refused.
  first.lock.reset();
  auto third = engine::PrepareDataDir(dir / "data", "app");
  EXPECT_EQ(third.error, "");
}

// The probe's two bytes sit in the stream's buffer until the flush: a full disk only shows there.
TEST(DataDir, WriteProbeThatCannotReachTheDiskFails) {
  TempDir dir;
  fs::create_directories(dir / "data");
  // On Linux /dev/full opens normally but fails writes with "no space left", so a link under the
  // probe's name imitates a full disk.
  fs::create_symlink("/dev/full", dir / "data/.write-test");
  auto r = engine::PrepareDataDir(dir / "data", "app");
  EXPECT_NE(r.error.find("cannot be written"), std::string::npos) << r.error;
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "data/.write-test")));
}

}  // namespace
