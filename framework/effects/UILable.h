// The count-up label for large numbers (Block Merge scores), shown in their short form.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/bignum/BigData.h"

namespace toolkit {
class Object;
}

namespace VqCommon {

class UILable {
 public:
  explicit UILable(toolkit::Object* txt);

  // Shows `value` at once and counts from it next time.
  void SetValueNow(const BigData& value);
  void SetValue(const BigData& value, int32_t waitTime, std::function<void()> start, std::function<void()> end,
                int32_t _maxTime, int32_t ArrNum);
  bool OnUpdate(int32_t tick);

  toolkit::Object* Label = nullptr;
  std::vector<BigData> Arrays;
  BigData Value;
  int32_t Index = 0;
  int32_t Time = 0;
  int32_t WaitTime = 0;
  int32_t MaxTime = 60;
  bool IsStart = false;
  std::function<void()> StartAction;
  std::function<void()> EndAction;
};

}  // namespace VqCommon
