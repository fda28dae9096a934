// Counts heap allocations with a replaced global operator new: a steady-state
// send and a frame of the clock walk must allocate nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "framework/app/TimeMgr.h"
#include "framework/bus/Msg.h"
#include "platform/devices/NativeChannel.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Tween.h"
#include "tests/support/TestWorld.h"

namespace {
std::atomic<long> gAllocations{0};
bool gCounting = false;
}  // namespace

// The replacement pairs malloc with free on purpose; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  if (gCounting) ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

template <typename F>
long CountAllocations(F&& f) {
  gAllocations = 0;
  gCounting = true;
  f();
  gCounting = false;
  return gAllocations.load();
}

class AllocTest : public ::testing::Test {
 protected:
  TestWorld world;
  MessagerBase handler;
};

TEST_F(AllocTest, SteadyStateSendAndReadAllocateNothing) {
  int64_t sum = 0;
  handler.Bind(MsgID::GetPrice, [](IMsg* m) -> IMsgRst* { return MsgRstInt::Get(static_cast<MsgInt*>(m)->Value * 2); });
  handler.Bind(MsgID::PlayClipSound, [](IMsg* m) -> IMsgRst* { return MsgRstBool::Get(!static_cast<MsgString*>(m)->Value.empty()); });
  handler.Bind(MsgID::GetCoin, [](IMsg*) -> IMsgRst* { return MsgRstInt::Get(5); });
  auto round = [&] {
    for (int i = 0; i < 100; ++i) {
      sum += Msg::Send(MsgID::GetPrice, i)->I();
      sum += Msg::Send(MsgID::PlayClipSound, "通用按钮")->B();
      sum += Msg::GetCoins();
      Msg::Send(MsgID::OpenFreeGift);  // nobody binds it
    }
    world.Frames(1);  // the centre recycles the results
  };
  round();  // warm-up: pools and queues reach their working size
  EXPECT_EQ(CountAllocations([&] {
              for (int i = 0; i < 50; ++i) round();
            }),
            0);
  EXPECT_GT(sum, 0);
}

TEST_F(AllocTest, ClockWalkAllocatesNothingPerFrame) {
  int64_t ticks = 0;
  float shared = 0;
  int fired = 0;
  world.Clock().AddEvent(TimeState::Float, [&](int32_t, float e) { shared += e; });
  world.Clock().AddEvent(TimeState::Share, [&](int32_t, float e) { shared += e; });
  world.Clock().AddEvent(TimeState::Index, [&](int32_t t, float) { ticks += t; });
  TimeMgr::AddInterEvent([&](int32_t, float) { ++fired; }, 100, -1);
  world.Frames(10);
  EXPECT_EQ(CountAllocations([&] { world.Frames(600); }), 0);
  EXPECT_GT(ticks, 9000);
  EXPECT_GT(fired, 90);
}

// Receivers of native answers ask every frame; with nothing queued that costs nothing.
TEST_F(AllocTest, AskingAnEmptyNativeChannelAllocatesNothing) {
  auto& channel = devices::NativeChannel::Get();
  channel.Clear();
  int delivered = 0;
  EXPECT_EQ(CountAllocations([&] {
              for (int i = 0; i < 100; ++i) {
                channel.Deliver("main", {"GetFitHeight", "ResultOsVersion"},
                                [&](const devices::NativeMessage&) { ++delivered; });
              }
            }),
            0);
  EXPECT_EQ(delivered, 0);
}

// A pour chains a move, a delayed call and a move back, each completion capturing a few
// pointers and numbers: with the tweens pooled, none of them may cost a heap block.
TEST_F(AllocTest, TweenCompletionsAndDelayedCallsWithTheirClosuresAllocateNothing) {
  toolkit::TweenManager tweens;
  toolkit::Component box;
  int landed = 0;
  auto pour = [&] {
    void* self = &box;
    int32_t use = 3, tUse = 4, moved = 2, remaining = 1, color = 7;
    tweens.To(box, toolkit::TweenProp::XY, {100, 50}, 0.1f).OnComplete([&, self, use, tUse, moved, remaining, color] {
      tweens.DelayedCall(0.05f, [&, self, use, tUse, color] {
        tweens.To(box, toolkit::TweenProp::XY, {0, 0}, 0.1f).OnComplete([&landed, self, use, tUse, color] {
          landed += (self != nullptr) + use + tUse + color > 0;
        });
      });
      landed += moved + remaining > 0 ? 0 : 1;
    });
    tweens.Numbers({0}, {1}, 0.2f).OnUpdate([&box](const toolkit::Tweener& t) { box.SetAlpha(t.Value().x); });
  };
  auto run = [&] {
    for (int round = 0; round < 20; ++round) {
      pour();
      for (int f = 0; f < 30; ++f) tweens.Update(1.0f / 60);
    }
  };
  run();  // warm-up: the pool reaches its working size
  EXPECT_EQ(CountAllocations(run), 0);
  EXPECT_EQ(landed, 40);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
