/*
 * Shows the promoted games and turns taps into store visits that are counted for later install
 * checks. Each Refash shuffles Nums, and a row reaches its game through Nums into the manager's
 * GameInfo, so drawing and tapping agree on what a row shows. A tap then goes by id to the
 * manager's stored game, where the click is kept and saved. Closing answers the opener and may
 * lead on to the task window.
 */
#include "services/moregame/MoreGameWnd2.h"

#include <algorithm>
#include <numeric>

#include "framework/bridge/SDKUtils.h"
#include "framework/bus/Msg.h"
#include "framework/core/Random.h"
#include "framework/lang/TextSetters.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/Loader.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/TextField.h"
#include "services/moregame/MoreGameMgr.h"

namespace VqCommon {

void MoreGameWnd2::OpenWith(std::function<void(bool)> cb) {
  // A window already showing answers its earlier opener first: every opener hears once.
  if (cb_ && Exist()) {
    auto earlier = std::move(cb_);
    earlier(true);
  }
  cb_ = std::move(cb);
  Open();
}

void MoreGameWnd2::Open() {
  // The window's buttons and close button come from the main package.
  toolkit::Package::Load("UI/WaterSort");
  UIBase::Open();
}

void MoreGameWnd2::OnOpen() {
  // The same window object can be opened again, so a jump asked for last time must not carry over.
  isJump = false;
  CanTouch();
  list_ = Child<toolkit::List>("_List2");
  if (list_) {
    list_->SetItemRenderer([this](int i, toolkit::Object* item) { Render(i, item); });
    list_->OnClickItem([this](int i, toolkit::Object*) {
      const MoreGame* shown = GameAt(i);
      // The row gives a const entry of GameInfo; the click has to land on the game FindGame
      // returns, which SaveList is then asked to keep.
      MoreGame* g = shown ? mgr_.FindGame(shown->id) : nullptr;
      if (!g) return;
      ++g->ClickNum;
      std::string link = MoreGameMgr::StoreLink(g->pkg_name);
      // An empty link skips only the jump: the click is still counted, logged and saved.
      if (!link.empty() && SDKUtils::inst) SDKUtils::inst->JumpAppStoreUrl(link);
      Msg::UmengLog("JumMoreGame", g->pkg_name);
      mgr_.SaveList();
    });
  }
  if (auto* start = Child<toolkit::Object>("_StartBtn")) {
    start->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::OnYoutube); });
  }
  if (auto* more = Child<toolkit::Object>("_MoreBtn")) {
    more->OnClick([](toolkit::EventContext&) {
      if (SDKUtils::inst) SDKUtils::inst->JumpAppStore();
    });
  }
  if (auto* desc = Child<toolkit::Object>("_DescLab")) {
    desc->OnClick([this](toolkit::EventContext&) {
      // Set before Close, because OnClose reads it to decide whether the task window follows.
      isJump = true;
      Msg::UmengLog("JumpTask", "MoreGameToTaskWnd");
      Close();
    });
  }
  // Comes last: the base call leads to ChangeLge and so to Refash, which needs list_ already found
  // and its renderer set.
  UIBase::OnOpen();
}

void MoreGameWnd2::ChangeLge() {
  SetTitle("推荐游戏");
  if (auto* start = Child<toolkit::Button>("_StartBtn")) MText(*start, "关注我们[大]");
  if (auto* more = Child<toolkit::Button>("_MoreBtn")) MText(*more, "更多游戏");
  Refash();
}

void MoreGameWnd2::WriteDesc() {
  auto* desc = Child<toolkit::TextField>("_DescLab");
  if (!desc) return;
  // With 2 installed out of 5 ready games the text put into {0} is a red "2/5".
  std::string count = "[color=#ff0000]" + std::to_string(mgr_.AppInstalledNum) + "/" +
                      std::to_string(MoreGameMgr::CanUsedGames.size()) + "[/color]";
  MTextFormat(*desc, "已经下载了{0}个App", {count});
}

void MoreGameWnd2::Refash() {
  if (!Exist()) return;
  WriteDesc();
  Nums.resize(mgr_.GameInfo.size());
  std::iota(Nums.begin(), Nums.end(), 0);
  // A fresh order on every refresh.
  for (size_t i = Nums.size(); i > 1; --i) {
    // Shuffles from the end: with 3 games i is 3, then 2. The draw has to stay below i, since an
    // answer equal to Nums.size() would index past the end.
    size_t j = static_cast<size_t>(Random::Range(0, static_cast<int32_t>(i)));
    std::swap(Nums[i - 1], Nums[j]);
  }
  // Set after the shuffle, so rows drawn from here on read the finished order.
  if (list_) list_->SetNumItems(static_cast<int>(Nums.size()));
}

void MoreGameWnd2::Render(int i, toolkit::Object* obj) {
  auto* item = dynamic_cast<toolkit::Component*>(obj);
  const MoreGame* g = GameAt(i);
  if (!item || !g) return;
  if (auto* icon = item->Get<toolkit::Loader>("icon")) icon->SetUrl("file://" + MoreGameMgr::IconPath(g->id).string());
  if (auto* title = item->Get<toolkit::TextField>("title")) title->SetText(g->name);
}

// With Nums {2, 0, 1}, row 0 shows GameInfo[2]. Nums dates from the last Refash while the manager
// can change GameInfo in between, so the second index is checked too: if only 2 games are left,
// row 0 gives null. The pointer holds only until GameInfo changes.
const MoreGame* MoreGameWnd2::GameAt(int i) const {
  if (i < 0 || i >= static_cast<int>(Nums.size())) return nullptr;
  int32_t index = Nums[static_cast<size_t>(i)];
  if (index < 0 || index >= static_cast<int32_t>(mgr_.GameInfo.size())) return nullptr;
  return &mgr_.GameInfo[static_cast<size_t>(index)];
}

bool MoreGameWnd2::OnClose() {
  bool jump = isJump;
  // Taken out and cleared before the call, so a callback that opens the window again can store a
  // new one without it being wiped here.
  auto cb = std::move(cb_);
  cb_ = nullptr;
  list_ = nullptr;
  UIBase::OnClose();
  if (cb) cb(true);
  // Sent after the opener has been answered, so whatever the opener brings back is there before
  // the task window is asked for.
  if (jump) Msg::Send(MsgID::OpenTaskWnd, 0);
  return true;
}

}  // namespace VqCommon
