#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/effects/UILabelInt.h"
#include "framework/effects/UILable.h"
#include "platform/toolkit/TextField.h"

namespace {

// What a label shows, as (ms since the first tick, text) at each change.
template <typename Label>
std::vector<std::pair<int, std::string>> Shown(Label& label, toolkit::TextField& text, int tick, int ms) {
  std::vector<std::pair<int, std::string>> shown;
  for (int t = tick; t <= ms; t += tick) {
    std::string before(text.Text());
    label.OnUpdate(tick);
    if (text.Text() != before) shown.emplace_back(t, std::string(text.Text()));
  }
  return shown;
}

struct CountCase {
  int from, to, steps, period, wait, tick;
  std::vector<std::pair<int, std::string>> want;
};

TEST(UILabelInt, CountsInStepsAtItsPeriod) {
  const CountCase cases[] = {
      // A gain smaller than the steps: one unit a step, each step longer, the same total time.
      {0, 5, 10, 60, 0, 20, {{20, "0"}, {140, "1"}, {260, "2"}, {380, "3"}, {500, "4"}, {620, "5"}}},
      {0,
       1000,
       10,
       60,
       0,
       20,
       {{20, "0"},
        {80, "100"},
        {140, "200"},
        {200, "300"},
        {260, "400"},
        {320, "500"},
        {380, "600"},
        {440, "700"},
        {500, "800"},
        {560, "900"},
        {620, "1,000"}}},
      // A fall counts down the same way.
      {3, 0, 10, 60, 0, 20, {{20, "3"}, {220, "2"}, {420, "1"}, {620, "0"}}},
      // Nothing shows while waiting.
      {0, 2000, 2, 100, 100, 20, {{100, "0"}, {200, "1,000"}, {300, "2,000"}}},
  };
  for (const auto& c : cases) {
    toolkit::TextField text;
    TamselStudio::UILabelInt label(&text);
    label.Value = c.from;
    int started = 0, ended = 0;
    label.SetValue(
        c.to, c.wait, [&] { ++started; }, [&] { ++ended; }, c.period, c.steps);
    EXPECT_EQ(Shown(label, text, c.tick, 2000), c.want) << c.from << " -> " << c.to;
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(label.Value, c.to);
  }
}

TEST(UILabelInt, ThousandsSeparators) {
  EXPECT_EQ(TamselStudio::UILabelInt::AddSign(0), "0");
  EXPECT_EQ(TamselStudio::UILabelInt::AddSign(999), "999");
  EXPECT_EQ(TamselStudio::UILabelInt::AddSign(1000), "1,000");
  EXPECT_EQ(TamselStudio::UILabelInt::AddSign(1234567), "1,234,567");
  EXPECT_EQ(TamselStudio::UILabelInt::AddSign(-45000), "-45,000");
}

TEST(UILable, CountsLargeNumbersInTheirShortForm) {
  toolkit::TextField text;
  VqCommon::UILable label(&text);
  label.SetValueNow(BigData(int64_t{4}));
  EXPECT_EQ(text.Text(), "4");
  // 4 -> 7 in ten steps: three steps of one, each a third of the total time.
  label.SetValue(BigData(int64_t{7}), 0, nullptr, nullptr, 30, 10);
  // (The first value, 4, is on show already.)
  EXPECT_EQ(Shown(label, text, 20, 1000),
            (std::vector<std::pair<int, std::string>>{{120, "5"}, {220, "6"}, {320, "7"}}));
  BigData big = BigData(int64_t{500000000000000000}) * 40;  // 2 x 10^19: past 64 bits
  label.SetValue(big, 0, nullptr, nullptr, 20, 4);
  auto shown = Shown(label, text, 20, 1000);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown.back().second, big.ToShortNum(9));
  // Down again, across the 10^18 boundary of the two halves: no negative part shows.
  label.SetValue(BigData(int64_t{5}), 0, nullptr, nullptr, 20, 4);
  shown = Shown(label, text, 20, 1000);
  ASSERT_EQ(shown.size(), 4u);
  for (const auto& [t, s] : shown) EXPECT_EQ(s.find('-'), std::string::npos) << s;
  EXPECT_EQ(shown.back().second, "5");
}

}  // namespace
