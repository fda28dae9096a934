// The tutorial flags of Dice Master: the scripted first game, the gem tutorial, and the
// preferences that remember, once per installation, what the player has already been shown.
#pragma once

namespace Dice {

class StaticTool {
 public:
  static constexpr const char* kGuideAKey = "_IsGuideA";
  static constexpr const char* kMergeUp7Key = "MergeUP7";
  static constexpr const char* kGuideToolsKey = "_GuideTools";
  static constexpr const char* kGuideEndKey = "_GuideEnd";

  // The first game's tutorial runs while the preference is 0; ending it stores 1.
  static bool IsGuideA();
  static void SetIsGuideA(bool on);
  // The gem tutorial runs (in memory only).
  static inline bool IsGuideB = false;

  // The once-per-installation preferences, read and written at once.
  static bool Flag(const char* key);
  static void SetFlag(const char* key);
};

}  // namespace Dice
