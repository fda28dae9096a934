#include "framework/effects/UILabelInt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/bignum/BigData.h"
#include "framework/effects/CountUpStep.h"

namespace TamselStudio {

UILabelInt::UILabelInt(toolkit::Object* txt) : Label(txt) {
  Arrays.reserve(16);
}

void UILabelInt::SetValue(int32_t value, int32_t waitTime, std::function<void()> start, std::function<void()> end,
                          int32_t _maxTime, int32_t ArrNum) {
  WaitTime = waitTime;
  MaxTime = _maxTime;
  StartAction = std::move(start);
  EndAction = std::move(end);
  Index = 0;
  Arrays.clear();
  int64_t delta = static_cast<int64_t>(value) - Value;
  int64_t step = ArrNum != 0 ? delta / ArrNum : 0;
  int64_t n = ArrNum;
  if (step == 0 && delta != 0) {
    // Fewer units than steps: one unit per step, each step longer, the same total time.
    // A fall counts down by one the same way.
    int64_t size = std::llabs(delta);
    MaxTime = static_cast<int32_t>(std::floor(static_cast<double>(ArrNum) / static_cast<double>(size) * _maxTime));
    step = delta > 0 ? 1 : -1;
    n = size;
  }
  for (int64_t i = 0; i < n; ++i) Arrays.push_back(static_cast<int32_t>(Value + i * step));
  Arrays.push_back(value);
  Value = value;
}

bool UILabelInt::OnUpdate(int32_t tick) {
  countup::Step(*this, tick, [](int32_t v) { return AddSign(v); });
  return false;
}

std::string UILabelInt::AddSign(int64_t value) {
  // The grouping is the big numbers' one; the sign stays outside it.
  sb = std::to_string(value < 0 ? -value : value);
  std::string grouped = BigData::AddSign(sb);
  return value < 0 ? "-" + grouped : grouped;
}

}  // namespace TamselStudio
