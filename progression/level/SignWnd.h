// The daily sign-in gift with its seven-day cycle: coins or free extra bottles
// of the water game, doubled by a video; a missed day restarts the cycle.
#pragma once

#include <array>
#include <functional>

#include "framework/ui/UIBase.h"

namespace toolkit {
class Controller;
}

struct SignGift {
  int32_t kind;    // 0 coins, 1 free extra bottles
  int32_t amount;  // doubled with a video
};

class SignWnd final : public UIBase {
 public:
  static constexpr std::array<SignGift, 7> kGifts = {{{0, 80}, {0, 100}, {1, 1}, {0, 120}, {1, 1}, {0, 120}, {0, 300}}};

  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "SignWnd"; }
  void Open() override;
  void OnOpen() override;
  void ChangeLge() override;

  // Reads the last claim (day of the year and cycle position).
  static void InitSign();
  // The cycle position today's claim takes: the next day after a claim yesterday, else day 1.
  static int32_t TodayPosition(int32_t today);
  // Whether today's gift is still to claim.
  static bool CanSignToday();

  static inline int32_t SignDay = 0;
  static inline int32_t DayIndex = 0;

 private:
  void Claim(bool doubled);
  void Land(int32_t kind, int32_t amount);
  int32_t position_ = 0;
  bool claiming_ = false;
};
