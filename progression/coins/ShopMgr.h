// Coins, the one currency: earned, spent and read through three messages and kept
// in the store; the manager also owns the shop, the free-coins and coin-gain windows,
// and the day of the first launch.
#pragma once

#include <memory>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"

class ShopWnd;
class FreeCoinsWnd;
class ShowCoinWnd;

class ShopMgr final : public MessagerBase, public IMgr {
 public:
  ShopMgr();
  ~ShopMgr() override;
  void InitMgr() override;

  static constexpr int32_t FreeGetCoins = 100;  // coins for one watched video

  int32_t Coins = 100;
  std::unique_ptr<ShopWnd> ShopWnd_;
  std::unique_ptr<FreeCoinsWnd> FreeCoinsWnd_;
  std::unique_ptr<ShowCoinWnd> ShowCoin;
  int32_t FirstLogin = 0;  // day of the year of the first launch, during that launch only
};
