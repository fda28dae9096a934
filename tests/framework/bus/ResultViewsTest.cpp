/*
 * Checks how pooled result objects convert their value when read as a long, an integer, a boolean,
 * a float or text. Conversions that a kind supports are compared in a table, and those it does not
 * support must throw NotImplemented. No message centre takes part: results come straight from
 * their pools, which the fixture destroys after each test.
 */
#include <gtest/gtest.h>

#include "framework/bus/MsgResults.h"
#include "framework/core/Singletons.h"

namespace {

class ResultViews : public ::testing::Test {
 protected:
  void TearDown() override { Singletons::DestroyAll(); }
};

TEST_F(ResultViews, EachKindAnswersItsViews) {
  // Truth depends on the kind: 2 is false as an integer or float but true as a long. The integer
  // view of 0x100000005 keeps the low 32 bits, giving 5, and 2.75 is cut to 2.
  struct Row {
    IMsgRst* r;
    int64_t L;
    int32_t I;
    bool B;
    std::string S;
  } rows[] = {
      {MsgRstInt::Get(2), 2, 2, false, "2"},
      {MsgRstInt::Get(1), 1, 1, true, "1"},
      {MsgRstLong::Get(2), 2, 2, true, "2"},
      {MsgRstLong::Get(0x100000005LL), 0x100000005LL, 5, true, "4294967301"},
      {MsgRstFloat::Get(2.75f), 2, 2, false, "2.75"},
      {MsgRstFloat::Get(1.0f), 1, 1, true, "1"},
      {MsgRstStr::Get("abc"), 0, 0, false, "abc"},
      {MsgRstBool::Get(true), 1, 1, true, "True"},
      {MsgRstBool::Get(false), 0, 0, false, "False"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.r->L(), row.L) << row.S;
    EXPECT_EQ(row.r->I(), row.I) << row.S;
    EXPECT_EQ(row.r->B(), row.B) << row.S;
    EXPECT_EQ(row.r->S(), row.S);
  }
  EXPECT_EQ(MsgRstBigData::Get(BigData(1234567))->S(), "1,234,567");
  EXPECT_EQ(MsgRstInt::Zero()->I(), 0);
  EXPECT_EQ(MsgRstFloat::One()->F(), 1.0f);
}

// A view without a meaning throws, so a caller asking for the wrong type cannot mistake a default
// for a real answer.
TEST_F(ResultViews, UnsupportedViewsFailLoudly) {
  IMsgRst* str = MsgRstStr::Get("x");
  IMsgRst* boolean = MsgRstBool::Get(true);
  IMsgRst* big = MsgRstBigData::Get(BigData(2));
  IMsgRst* list = MsgRstListTaskData::Get({});
  EXPECT_THROW(str->F(), NotImplemented);
  EXPECT_THROW(boolean->F(), NotImplemented);
  EXPECT_THROW(big->L(), NotImplemented);
  EXPECT_THROW(big->I(), NotImplemented);
  EXPECT_THROW(big->B(), NotImplemented);
  EXPECT_THROW(big->F(), NotImplemented);
  EXPECT_THROW(list->S(), NotImplemented);
  EXPECT_THROW(list->B(), NotImplemented);
  try {
    list->I();
    FAIL();
  } catch (const NotImplemented& e) {
    EXPECT_STREQ(e.what(), "not implemented");
  }
}

}  // namespace
