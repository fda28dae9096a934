// Every result kind of the bus with its typed views. Results go back to their
// pools at the message centre's next tick.
#pragma once

#include <string>
#include <vector>

#include "framework/bignum/BigData.h"
#include "framework/bus/IMsg.h"
#include "framework/bus/TaskType.h"

// Each class here wraps one value in `Result` and overrides those views of `IMsgRst` that suit it,
// so a reader can take a number, a flag or a text without knowing the concrete type. `Get`
// supplies a result holding the value, and `Reset` returns `Result` to its empty state so that
// nothing carries over to the next use. The views convert on each call and do not agree on truth:
// the int and float kinds count exactly 1 as true, the long kind anything but 0.
template <typename Self, PoolType Kind>
using PooledRst = Pooled<Self, Kind, IMsgRst>;

class MsgRstInt final : public PooledRst<MsgRstInt, PoolType::MsgRstInt> {
 public:
  int32_t Result = 0;
  static MsgRstInt* Get(int32_t value);
  static MsgRstInt* Zero() { return Get(0); }
  static MsgRstInt* One() { return Get(1); }
  int64_t L() const override { return Result; }
  int32_t I() const override { return Result; }
  // Only exactly 1 is true: a count of 2 or a code of -1 reads as false, so test `Result` or `I()`
  // for "not zero".
  bool B() const override { return Result == 1; }
  std::string S() const override { return std::to_string(Result); }
  // A float holds 24 significant bits, so large values lose their last digits: 16777217 comes out
  // as 16777216.
  float F() const override { return static_cast<float>(Result); }
  void Reset() override { Result = 0; }
};

class MsgRstLong final : public PooledRst<MsgRstLong, PoolType::MsgRstLong> {
 public:
  int64_t Result = 0;
  static MsgRstLong* Get(int64_t value);
  int64_t L() const override { return Result; }
  // Keeps the low 32 bits instead of clamping: 4294967297 (2^32 + 1) reads as 1.
  int32_t I() const override { return static_cast<int32_t>(static_cast<uint32_t>(Result)); }
  bool B() const override { return Result != 0; }
  std::string S() const override { return std::to_string(Result); }
  float F() const override { return static_cast<float>(Result); }
  void Reset() override { Result = 0; }
};

class MsgRstFloat final : public PooledRst<MsgRstFloat, PoolType::MsgRstFloat> {
 public:
  float Result = 0;
  static MsgRstFloat* Get(float value);
  static MsgRstFloat* Zero() { return Get(0.0f); }
  static MsgRstFloat* One() { return Get(1.0f); }
  // The fraction is cut off towards zero, here and in `I()`: 2.9 gives 2 and -2.9 gives -2.
  int64_t L() const override { return static_cast<int64_t>(Result); }
  int32_t I() const override { return static_cast<int32_t>(Result); }
  bool B() const override { return Result == 1.0f; }
  std::string S() const override;
  float F() const override { return Result; }
  void Reset() override { Result = 0; }
};

class MsgRstStr final : public PooledRst<MsgRstStr, PoolType::MsgRstStr> {
 public:
  std::string Result;
  static MsgRstStr* Get(std::string_view value);
  // The text is never parsed: a result holding "12" still gives 0 here and in `I()`, and false
  // from `B()`.
  int64_t L() const override { return 0; }
  int32_t I() const override { return 0; }
  bool B() const override { return false; }
  std::string S() const override { return Result; }
  void Reset() override { Result.clear(); }
};

class MsgRstBool final : public PooledRst<MsgRstBool, PoolType::MsgRstBool> {
 public:
  bool Result = false;
  static MsgRstBool* Get(bool value);
  int64_t L() const override { return Result ? 1 : 0; }
  int32_t I() const override { return Result ? 1 : 0; }
  bool B() const override { return Result; }
  // The words are capitalised, so a comparison with "true" fails.
  std::string S() const override { return Result ? "True" : "False"; }
  void Reset() override { Result = false; }
};

class MsgRstBigData final : public PooledRst<MsgRstBigData, PoolType::MsgRstBigData> {
 public:
  BigData Result;
  static MsgRstBigData* Get(const BigData& value);
  std::string S() const override { return Result.ToLongNum(true); }
  void Reset() override { Result = BigData(); }
};

// Readers take `Result` directly; the records belong to the task manager.
class MsgRstListTaskData final : public PooledRst<MsgRstListTaskData, PoolType::MsgRstListTaskData> {
 public:
  std::vector<TaskData*> Result;
  static MsgRstListTaskData* Get(std::vector<TaskData*> value);
  // Drops the pointers only; no `TaskData` is deleted.
  void Reset() override { Result.clear(); }
};
