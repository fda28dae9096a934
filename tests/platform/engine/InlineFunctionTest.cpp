// The inline callable behind tween completions: closures kept in place or on the heap are
// called, moved and destroyed exactly once, and empty sources make empty callables.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "platform/engine/InlineFunction.h"

namespace {

using Fn = engine::InlineFunction<int(int)>;

TEST(InlineFunction, SmallAndLargeClosuresAreCalledMovedAndDestroyedOnce) {
  auto token = std::make_shared<int>(5);
  std::array<int64_t, 32> big{};  // 256 bytes: past the inline room, so it goes to the heap
  big[31] = 100;
  std::vector<Fn> fns;
  fns.emplace_back([token](int x) { return x + *token; });
  fns.emplace_back([token, big](int x) { return x + *token + static_cast<int>(big[31]); });
  fns.emplace_back([n = 0](int x) mutable { return x + ++n; });  // keeps its state between calls
  EXPECT_EQ(token.use_count(), 3);
  for (int round = 0; round < 2; ++round) {
    Fn moved = std::move(fns[static_cast<size_t>(round)]);
    EXPECT_FALSE(fns[static_cast<size_t>(round)]);
    EXPECT_EQ(token.use_count(), 3) << "a move copies nothing";
    fns[static_cast<size_t>(round)] = std::move(moved);
  }
  EXPECT_EQ(fns[0](1), 6);
  EXPECT_EQ(fns[1](1), 106);
  EXPECT_EQ(fns[2](1), 2);
  EXPECT_EQ(fns[2](1), 3);
  fns[0] = nullptr;
  EXPECT_EQ(token.use_count(), 2);
  fns.clear();
  EXPECT_EQ(token.use_count(), 1);
}

TEST(InlineFunction, EmptySourcesMakeEmptyCallables) {
  EXPECT_FALSE(Fn());
  EXPECT_FALSE(Fn(nullptr));
  EXPECT_FALSE(Fn(std::function<int(int)>()));
  int (*none)(int) = nullptr;
  EXPECT_FALSE(Fn(none));
  Fn fromStd(std::function<int(int)>([](int x) { return x * 2; }));
  ASSERT_TRUE(fromStd);
  EXPECT_EQ(fromStd(4), 8);
}

}  // namespace
