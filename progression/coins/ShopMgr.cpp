/*
 * Keeps the coin balance and answers the bus messages that read, spend and add coins or open the
 * coin windows. InitMgr loads the stored values and then binds the handlers, which share Coins and
 * the window pointers. A change of balance is stored before the refresh and task messages go out,
 * so their receivers find the new amount in both places.
 */
#include "progression/coins/ShopMgr.h"

#include "framework/app/TimeUtils.h"
#include "framework/bus/Msg.h"
#include "framework/core/Saturate.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/Log.h"
#include "progression/coins/ShopWnd.h"

// Defined here because the header only declares the window classes, and unique_ptr needs their
// full types to destroy them.
ShopMgr::ShopMgr() = default;
ShopMgr::~ShopMgr() = default;

void ShopMgr::InitMgr() {
  Coins = PlayerPrefsMgr::GetIntInRange("VqCoin", 100, 0, INT32_MAX);
  int32_t first = PlayerPrefsMgr::GetInt("FirstLoginGame", -1);
  // -1 means no day is stored yet. On later launches the stored day is not copied, so FirstLogin
  // stays 0.
  if (first == -1) {
    FirstLogin = TimeUtils::Day();
    PlayerPrefsMgr::SetInt("FirstLoginGame", FirstLogin);
  }

  Bind(MsgID::GetCoin, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(Coins); });
  // The answer is one when the cost was paid and zero when nothing was spent. With 30 coins a cost
  // of 50 returns zero and leaves the balance at 30.
  Bind(MsgID::UseCoin, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    if (!m) return MsgRstInt::Zero();
    int32_t n = m->Value;
    // A cost below 0 would be a gain in disguise.
    if (n < 0) {
      engine::log::Warn("UseCoin {}: a cost cannot be negative; nothing is spent", n);
      return MsgRstInt::Zero();
    }
    if (Coins < n) return MsgRstInt::Zero();
    Coins -= n;
    PlayerPrefsMgr::SetInt("VqCoin", Coins);
    Msg::Send(MsgID::RefashCoin, Coins);
    Msg::Send(MsgID::CompleteTask, TaskType::LJ_UseCoin, n, true);
    return MsgRstInt::One();
  });
  Bind(MsgID::InCome, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    if (!m) return MsgRstInt::One();
    if (m->Value < 0) {
      engine::log::Warn("InCome {}: a gain cannot be negative; nothing is added", m->Value);
      return MsgRstInt::Zero();
    }
    // The balance stops at the top of its range; the tasks count what was really added.
    int32_t added = SatAdd(Coins, m->Value) - Coins;
    Coins += added;
    PlayerPrefsMgr::SetInt("VqCoin", Coins);
    Msg::Send(MsgID::RefashCoin, Coins);
    Msg::Send(MsgID::CompleteTask, TaskType::Daily_GetCoin, added, true);
    return MsgRstInt::One();
  });
  Bind(MsgID::OpenShop, [this](IMsg* msg) -> IMsgRst* {
    // The window is made on first use and kept for later openings.
    if (!ShopWnd_) ShopWnd_ = std::make_unique<ShopWnd>();
    // Opening comes before the tab choice because ShopWnd::OnOpen looks up the controller that
    // SelectTab needs.
    ShopWnd_->Open();
    // The tab is an integer only when a sender passed one.
    if (auto* m = dynamic_cast<MsgInt*>(msg)) ShopWnd_->SelectTab(m->Value);
    return MsgRstInt::One();
  });
  Bind(MsgID::OpendShop, [this](IMsg*) -> IMsgRst* {
    // Either the shop or the free-coins window counts as open; the coin-gain window does not.
    bool open = (ShopWnd_ && ShopWnd_->Exist()) || (FreeCoinsWnd_ && FreeCoinsWnd_->Exist());
    return MsgRstBool::Get(open);
  });
  Bind(MsgID::OpenFreeCoins, [this](IMsg*) -> IMsgRst* {
    if (!FreeCoinsWnd_) FreeCoinsWnd_ = std::make_unique<FreeCoinsWnd>();
    FreeCoinsWnd_->Open();
    return MsgRstInt::One();
  });
  Bind(MsgID::OpenShowCoin, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgCallBackBoolStr*>(msg);
    if (!m) {
      engine::log::Warn("OpenShowCoin without a callback and title");
      return MsgRstInt::One();
    }
    if (!ShowCoin) ShowCoin = std::make_unique<ShowCoinWnd>();
    // The callback is answered by ShowCoinWnd later, so this reply does not mean the window has
    // finished.
    ShowCoin->OpenWith(m->Cb, m->Desc);
    return MsgRstInt::One();
  });
  Bind(MsgID::GetFirstLoginDay, [this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(FirstLogin); });
}
