// Block Merge's first-play guide: shoot a 2, merge two 2s, merge a 4 with two 4s into 16.
// It runs only if the game is entered before the program is started for the second time.
#pragma once

#include <array>
#include <cstdint>

#include "framework/bus/MsgID.h"

namespace Launch {

class Guide {
 public:
  static constexpr int32_t kSteps = 6;
  static constexpr std::array<MsgID, kSteps> kMsgs = {MsgID::LaunchGuide1, MsgID::LaunchUnGuide1,
                                                      MsgID::LaunchGuide2, MsgID::LaunchUnGuide2,
                                                      MsgID::LaunchGuide3, MsgID::LaunchUnGuide3};
  static constexpr const char* Key = "LaunchGuide";

  // Reads the stored flag and stores it set at once.
  Guide();
  // Sends the current step's message and moves on; past the last step the guide ends.
  void Update();

  bool OnGuide = false;
  int32_t Step = 0;
};

}  // namespace Launch
