// A number label that counts up (or down) to a new value in steps, driven by its window's ticks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace toolkit {
class Object;
}

namespace TamselStudio {

class UILabelInt {
 public:
  explicit UILabelInt(toolkit::Object* txt);

  // Counts from the shown value to `value` in `ArrNum` steps of `_maxTime` ms after
  // `waitTime` ms; `start` runs when counting begins, `end` after the last value.
  void SetValue(int32_t value, int32_t waitTime, std::function<void()> start, std::function<void()> end,
                int32_t _maxTime, int32_t ArrNum);
  bool OnUpdate(int32_t tick);
  // "," every three digits from the right ("-1,000" below zero).
  static std::string AddSign(int64_t value);

  toolkit::Object* Label = nullptr;
  std::vector<int32_t> Arrays;
  int32_t Value = 0;
  int32_t Index = 0;
  int32_t Time = 0;
  int32_t WaitTime = 0;
  int32_t MaxTime = 60;
  bool IsStart = false;
  std::function<void()> StartAction;
  std::function<void()> EndAction;
  static inline std::string sb;  // shared digits buffer: everything runs on the main thread
};

}  // namespace TamselStudio
