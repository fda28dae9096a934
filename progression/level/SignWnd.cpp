/*
 * Shows the seven gifts, works out which one is due today and pays it once. Opening reads the last
 * claim from the store into the static fields, and position_ is derived from them. A claim then
 * stores the new day, flies a picture to the coin display and pays in Land, which also closes the
 * window. Both the plain claim and the video claim go through Claim, with claiming_ as the lock
 * between them.
 */
#include "progression/level/SignWnd.h"

#include "framework/app/AppParam.h"
#include "framework/app/FeatureHooks.h"
#include "framework/app/TimeUtils.h"
#include "framework/bus/Msg.h"
#include "framework/core/Saturate.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/TextField.h"

void SignWnd::InitSign() {
  // Read on every opening; a value out of range would index past the seven gifts.
  SignDay = PlayerPrefsMgr::GetIntInRange("_SignDay", 0, 0, 366);
  DayIndex = PlayerPrefsMgr::GetIntInRange("_DayIndex", 0, 0, 6);
}

int32_t SignWnd::TodayPosition(int32_t today) {
  // Relies on InitSign having filled the static fields. A claim on day 41 at position 2 gives
  // position 3 on day 42; after position 6 the remainder wraps to 0. A gap falls through to 0.
  if (SignDay + 1 == today) return (DayIndex + 1) % 7;
  return 0;
}

bool SignWnd::CanSignToday() {
  // Reads the store again first, so the answer does not depend on the window having been opened
  // before.
  InitSign();
  return SignDay != TimeUtils::Day();
}

void SignWnd::Open() {
  // One gift a day: a second opening on the same day would pay twice.
  if (!CanSignToday() && !Exist()) {
    engine::log::Info("today's gift has been claimed already");
    return;
  }
  UIBase::Open();
}

void SignWnd::OnOpen() {
  InitSign();
  // The window object is reused between openings, so the lock of the last claim must be released
  // here.
  claiming_ = false;
  position_ = TodayPosition(TimeUtils::Day());
  auto* view = Wnd();
  if (auto* days = view->GetController("_DayNum")) days->SetSelectedIndex(position_);
  for (int32_t i = 0; i < 7; ++i) {
    auto* item = view->Get<toolkit::Component>("item" + std::to_string(i));
    if (!item) continue;
    if (auto* day = item->Get<toolkit::TextField>("_DayLabel")) {
      if (i == position_) MText(*day, "今日");
      else MTextFormat(*day, "第{0}天", {std::to_string(i + 1)});
    }
    if (auto* num = item->Get<toolkit::TextField>("_ItemNumLabel")) {
      MTextFormat(*num, "+{0}", {std::to_string(kGifts[static_cast<size_t>(i)].amount)});
    }
    if (auto* select = item->GetController("_SelectItem")) select->SetSelectedIndex(i == position_ ? 1 : 0);
  }
  if (auto* claim = Child<toolkit::Object>("_ClaimBtn")) claim->OnClick([this](toolkit::EventContext&) { Claim(false); });
  if (auto* video = Child<toolkit::Object>("_LookAdsBtn")) {
    video->OnClick([this](toolkit::EventContext&) {
      if (claiming_) return;
      Msg::ShowVideo([this](bool watched) {
        // A video that was not watched pays nothing and leaves the plain claim available.
        if (watched) Claim(true);
      });
    });
  }
  UIBase::OnOpen();
}

void SignWnd::ChangeLge() {
  SetTitle("每日礼包");
  if (auto* desc = Child<toolkit::TextField>("_Desclab")) MText(*desc, "错过一天将重置礼物进度");
  if (auto* claim = Child<toolkit::Button>("_ClaimBtn")) MText(*claim, "领取");
  if (auto* video = Child<toolkit::Button>("_LookAdsBtn")) MTextFormat(*video, "领取 x{0}", {"2"});
}

void SignWnd::Claim(bool doubled) {
  // The video's reply can come late, so both a claim already under way and a window that is gone
  // are turned away here.
  if (claiming_ || !Exist()) return;
  claiming_ = true;
  const SignGift& gift = kGifts[static_cast<size_t>(position_)];
  // The last gift of the cycle, 300 coins, becomes 600 with the video.
  int32_t amount = doubled ? gift.amount * 2 : gift.amount;
  // Touches stay off during the flight; Land turns them on again.
  DisTouch();
  // The claim is stored before the flight, so quitting mid-flight cannot claim twice.
  SignDay = TimeUtils::Day();
  DayIndex = position_;
  PlayerPrefsMgr::SetInt("_SignDay", SignDay);
  PlayerPrefsMgr::SetInt("_DayIndex", DayIndex);
  // Without the item or its icon the flight starts from this general offset instead of the icon's
  // centre.
  engine::Vector2 from = AppParam::offxy;
  if (auto* item = Child<toolkit::Component>(("item" + std::to_string(position_)).c_str())) {
    if (auto* icon = item->Find("icon")) from = icon->LocalToGlobal(icon->Size() * 0.5f);
  }
  const char* picture = gift.kind == 1 ? "ui://WaterSort/tab_pz_1" : "ui://WaterSort/zjm_zs_zhuanshi";
  int32_t kind = gift.kind;
  IMsgRst* flying = Msg::Send(MsgID::PlayLoopBeizer, from, CoinBtnPos, Callback([this, kind, amount] { Land(kind, amount); }),
                              CoinIcon, 1.6f, picture);
  if (!flying) Land(kind, amount);  // no flights in this build: pay at once
}

void SignWnd::Land(int32_t kind, int32_t amount) {
  CanTouch();
  if (kind == 1) {
    // The water game keeps the extra bottles; without it the stored count is raised directly.
    if (FeatureHooks::AddDefineNum) {
      FeatureHooks::AddDefineNum(amount);
    } else {
      // With nothing stored the count starts from 3, so a doubled single bottle gives 5; SatAdd
      // keeps a huge count from overflowing.
      PlayerPrefsMgr::SetInt("WaterSort.AddKey", SatAdd(PlayerPrefsMgr::GetInt("WaterSort.AddKey", 3), amount));
    }
  } else {
    Msg::InComeCoins(amount);
  }
  Close();
}
