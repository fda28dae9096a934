// Tasks and achievements through the real program: a daily reward comes back the next day
// (--date), claimed coins survive restarts, and an achievement level toasts once.
#include <gtest/gtest.h>

#include "tests/e2e/Program.h"
#include "tests/support/TestWorld.h"

namespace {

nlohmann::json Row(const nlohmann::json& dump, int id) {
  for (const auto& r : dump["tasks"]["rows"]) {
    if (r["id"] == id) return r;
  }
  return nullptr;
}

// Opens the task window from the main window's side and taps the first row's claim button.
const char* kClaimFirst = "wait 4000\nsend OpenTaskWnd 1\nwait 800\ntap 545 473\nwait 3000\ndump\nquit\n";

TEST(TasksFlow, TheDailyRewardComesBackTheNextDayAndClaimedCoinsStay) {
  TempDir dir;
  struct Day {
    const char* date;
    const char* script;
    bool claimed;  // the daily log-in row after the run
    int coins;
  } days[] = {
      {"2026-03-01", kClaimFirst, true, 120},
      {"2026-03-01", "wait 4000\ndump\nquit\n", true, 120},  // the same day: nothing to claim again
      {"2026-03-02", "wait 4000\ndump\nquit\n", false, 120},
      {"2026-03-02", kClaimFirst, true, 140},
  };
  for (const auto& d : days) {
    auto run = RunScript(dir / "data", d.script, std::string("--date ") + d.date);
    ASSERT_EQ(run.code, 0) << d.date;
    auto dump = run.Dump();
    ASSERT_FALSE(dump.is_null()) << d.date;
    auto login = Row(dump, 101);
    ASSERT_FALSE(login.is_null());
    EXPECT_EQ(login["claimed"], d.claimed) << d.date;
    EXPECT_EQ(dump["coins"], d.coins) << d.date;
    if (!d.claimed) {
      EXPECT_EQ(login["canClaim"], true) << d.date;
    }
  }
}

TEST(TasksFlow, AnAchievementLevelToastsOnceAcrossRestarts) {
  TempDir dir;
  // "持之以恒" level 1 wants three days logged in.
  struct {
    const char* date;
    std::vector<std::string> toasts;
  } runs[] = {{"2026-05-01", {}}, {"2026-05-02", {}}, {"2026-05-03", {"持之以恒 1"}}, {"2026-05-03", {}}, {"2026-05-04", {}}};
  for (const auto& r : runs) {
    auto run = RunScript(dir / "data", "wait 3000\ndump\nquit\n", std::string("--date ") + r.date);
    auto dump = run.Dump();
    ASSERT_FALSE(dump.is_null()) << r.date;
    EXPECT_EQ(dump["achievements"]["presented"].get<std::vector<std::string>>(), r.toasts) << r.date;
  }
}

}  // namespace
