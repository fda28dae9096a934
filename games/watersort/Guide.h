// The first-play guide: two levels that teach one pour and then three more, one step per
// message; it runs only in the very first game after installation.
#pragma once

#include <cstdint>
#include <string>

namespace WaterSort {

class Guide {
 public:
  static constexpr int32_t kSteps = 8;
  static inline const std::string Key = "WaterSortGuide";

  // Reads the stored flag and stores it set at once.
  Guide();
  // Sends the current step's message and moves on; step 2 waits for level 2.
  void Update();

  int32_t Step = 0;
  bool OnGuide = false;
};

}  // namespace WaterSort
