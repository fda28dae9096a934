// The first-play guide: two levels that teach one pour and then three more, one step per
// message; it runs only in the very first game after installation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/bus/MsgID.h"

namespace WaterSort {

class Guide {
 public:
  static constexpr int32_t kSteps = 8;
  // The message of each step, in order.
  static constexpr std::array<MsgID, kSteps> kMsgs = {MsgID::WaterGuide1, MsgID::WaterGuide2, MsgID::WaterGuide3,
                                                      MsgID::WaterGuide4, MsgID::WaterGuide5, MsgID::WaterGuide6,
                                                      MsgID::WaterGuide7, MsgID::WaterGuide8};
  static inline const std::string Key = "WaterSortGuide";

  // Reads the stored flag and stores it set at once.
  Guide();
  // Sends the current step's message and moves on; step 2 waits for level 2.
  void Update();

  int32_t Step = 0;
  bool OnGuide = false;
};

}  // namespace WaterSort
