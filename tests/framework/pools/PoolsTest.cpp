/*
 * Exercises the object pools with a small type that counts its own resets and disposals. An object
 * goes from Get to the caller and back through Reset, which queues it for a later Get or disposes
 * of it when the pool is full. The Reseted flag shows which side of that path it is on. The pools
 * belong to process-wide singletons, so the fixture destroys those after each test.
 */
#include <gtest/gtest.h>

#include "framework/core/Singletons.h"
#include "framework/pools/PoolsMgr.h"
#include "tests/support/LogCapture.h"

namespace {

// A pooled kind of the test's own: counts resets and disposals.
struct Chip final : IPool {
  // The tests look the pool up by this same kind, so the two must change together.
  static constexpr PoolType kPoolType = PoolType::PopTxt;
  PoolType GetPoolType() const override { return kPoolType; }
  void Reset() override {
    ++resets;
    value = 0;
  }
  void Dispose() override { ++disposed; }
  int value = 0;
  int resets = 0;
  // Static, so it can be read without touching a disposed object. It also carries over between
  // tests, so the one that checks it sets it to zero first.
  static inline int disposed = 0;
};

// A kind that no test here takes through Get, so no pool exists for it when one is returned.
struct Stray final : IPool {
  PoolType GetPoolType() const override { return PoolType::FlareStar; }
  void Reset() override {}
};

class PoolsTest : public ::testing::Test {
 protected:
  void TearDown() override { Singletons::DestroyAll(); }
};

TEST_F(PoolsTest, FirstTakeCreatesThePoolAndAReturnedObjectIsReused) {
  Chip* a = PoolsMgr::Get<Chip>();
  PoolBase* pool = PoolsMgr::inst().Find(PoolType::PopTxt);
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->CreateCount(), 1);
  EXPECT_FALSE(a->Reseted);
  a->value = 7;
  PoolsMgr::Reset(a);
  EXPECT_TRUE(a->Reseted);
  EXPECT_EQ(a->value, 0);
  Chip* b = PoolsMgr::Get<Chip>();
  EXPECT_EQ(a, b);
  EXPECT_FALSE(b->Reseted);
  EXPECT_EQ(pool->CreateCount(), 1);
}

TEST_F(PoolsTest, DoubleReturnQueuesOnceAndResetsAgain) {
  Chip* a = PoolsMgr::Get<Chip>();
  PoolsMgr::Reset(a);
  // The second return resets the object again but must not queue it twice, or the next two takes
  // would hand one object to two owners.
  PoolsMgr::Reset(a);
  EXPECT_EQ(a->resets, 2);
  PoolBase* pool = PoolsMgr::inst().Find(PoolType::PopTxt);
  EXPECT_EQ(pool->queue.size(), 1u);
  Chip* first = PoolsMgr::Get<Chip>();
  Chip* second = PoolsMgr::Get<Chip>();
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a);
  EXPECT_EQ(pool->CreateCount(), 2);
}

TEST_F(PoolsTest, TakesAreFirstInFirstOutAcrossQueueGrowth) {
  std::vector<Chip*> taken;
  // Nothing is returned while taking, so forty separate objects are made; they must then come out
  // in the order in which they went back.
  for (int i = 0; i < 40; ++i) taken.push_back(PoolsMgr::Get<Chip>());
  for (Chip* c : taken) PoolsMgr::Reset(c);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(PoolsMgr::Get<Chip>(), taken[static_cast<size_t>(i)]);
}

TEST_F(PoolsTest, FullPoolDisposesTheReturnedObject) {
  Chip::disposed = 0;
  Chip* a = PoolsMgr::Get<Chip>();
  Chip* b = PoolsMgr::Get<Chip>();
  // The limit counts objects waiting in the queue, not those in use. With two out and a limit of
  // one, one return is queued and the other disposed of.
  PoolsMgr::inst().Find(PoolType::PopTxt)->maxCount = 1;
  PoolsMgr::Reset(a);
  PoolsMgr::Reset(b);
  EXPECT_EQ(Chip::disposed, 1);
  EXPECT_EQ(PoolsMgr::inst().Find(PoolType::PopTxt)->queue.size(), 1u);
}

TEST_F(PoolsTest, NullAndUnknownKindsAreHarmless) {
  PoolsMgr::Reset(nullptr);
  LogCapture log;
  Stray stray;
  PoolsMgr::Reset(&stray);
  EXPECT_TRUE(log.Contains("pools not have type list FlareStar"));
  // A refused object is left unflagged, since it never entered a pool.
  EXPECT_FALSE(stray.Reseted);
}

TEST(PoolType, ValuesAreFixed) {
  // Pins the numbers behind the names: an entry slipped in ahead of these could shift them without
  // any other sign.
  EXPECT_EQ(static_cast<int>(PoolType::Zfx010x111x010), 19);
  EXPECT_EQ(static_cast<int>(PoolType::CrashBox), 26);
  EXPECT_EQ(static_cast<int>(PoolType::Huang) + 7, static_cast<int>(PoolType::GuLan));
  EXPECT_EQ(static_cast<int>(PoolType::MsgRstInt), 118);
  EXPECT_EQ(static_cast<int>(PoolType::MsgCbVec2Img), 147);
  EXPECT_EQ(static_cast<int>(PoolType::MsgStringCb), 168);
  EXPECT_EQ(static_cast<int>(PoolType::Boom), 179);
  EXPECT_EQ(PoolTypeName(PoolType::Victory_Left), "Victory_Left");
  EXPECT_EQ(PoolTypeName(static_cast<PoolType>(50)), "PoolType(50)");
}

TEST(PoolsDeathTest, KindWithoutClassIsAProgrammingError) {
  // A death test runs the call in a child process, so the abort does not end the test run.
  EXPECT_DEATH(PoolsMgr::Get(PoolType::Zfx_Max), "names no pooled class");
}

}  // namespace
