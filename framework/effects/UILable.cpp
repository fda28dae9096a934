/*
 * Prepares and plays a count between two large numbers. SetValue fills Arrays with the values to
 * show, and OnUpdate passes the label and each tick to countup::Step with the short-form
 * formatter.
 */
#include "framework/effects/UILable.h"

#include <algorithm>
#include <cmath>

#include "framework/effects/CountUpStep.h"

namespace VqCommon {

UILable::UILable(toolkit::Object* txt) : Label(txt) {
  Arrays.reserve(16);
}

void UILable::SetValueNow(const BigData& value) {
  Value = value;
  if (Label) Label->SetText(value.ToShortNum(9));
}

void UILable::SetValue(const BigData& value, int32_t waitTime, std::function<void()> start, std::function<void()> end,
                       int32_t _maxTime, int32_t ArrNum) {
  WaitTime = waitTime;
  MaxTime = _maxTime;
  StartAction = std::move(start);
  EndAction = std::move(end);
  Index = 0;
  Arrays.clear();
  // The type holds no negative numbers: a fall is counted on its size, downward.
  bool down = value < Value;
  BigData delta = down ? Value - value : value - Value;
  BigData step = ArrNum > 0 ? delta / ArrNum : BigData();
  int64_t n = std::max(0, ArrNum);
  // From 0 to 3 with ArrNum 10 and _maxTime 60, MaxTime becomes floor(10 / 3 * 60) = 200 and n
  // becomes 3: 3 * 200 equals 10 * 60.
  if (step == 0 && delta != 0) {
    int64_t size = delta.ToNum();
    MaxTime = static_cast<int32_t>(std::floor(static_cast<double>(ArrNum) / static_cast<double>(size) * _maxTime));
    step = BigData(int64_t{1});
    n = size;
  }
  for (int64_t i = 0; i < n; ++i) Arrays.push_back(down ? Value - step * i : Value + step * i);
  // Adding the target itself makes up for the division's remainder: 0 to 10 in 3 steps gives 0, 3,
  // 6, 10.
  Arrays.push_back(value);
  Value = value;
}

bool UILable::OnUpdate(int32_t tick) {
  countup::Step(*this, tick, [](const BigData& v) { return v.ToShortNum(9); });
  return false;
}

}  // namespace VqCommon
