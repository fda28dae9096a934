// Calls between features that must not include one another: the feature that answers sets
// the hook when it starts and clears it when it goes; the caller copes with an empty hook.
#pragma once

#include <cstdint>
#include <functional>

class UIBase;

struct FeatureHooks {
  // The sign-in gift's extra bottles, kept by the water game (GameParams.AddDefineNum).
  static inline std::function<void(int32_t)> AddDefineNum;
  // Fills the shop's bottle-theme and background-theme lists (set by the themes); `selectTab`
  // switches the shop to one of its tabs.
  static inline std::function<void(UIBase& shop, std::function<void(int32_t)> selectTab)> ShopThemeLists;
};
