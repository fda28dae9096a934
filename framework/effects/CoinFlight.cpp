/*
 * Sends coins to a window's counter through the loop-flight message, and handles the landing of
 * pieces that a window moves itself.
 */
#include "framework/effects/CoinFlight.h"

#include "framework/app/AppParam.h"
#include "framework/bus/Msg.h"
#include "framework/ui/UIBase.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Tween.h"

namespace {
constexpr const char* kCoinPicture = "ui://WaterSort/zjm_zs_zhuanshi";
}

void FlyCoins(engine::Vector2 from, engine::Vector2 to, toolkit::Image* icon, std::function<void()> landed) {
  // `landed` is copied into the message, not moved, so it can still be called below when no reply
  // comes.
  IMsgRst* flying = Msg::Send(MsgID::PlayLoopBeizer, from, to, Callback(landed), icon, 1.6f, kCoinPicture);
  if (!flying && landed) landed();  // no flights in this build: land at once
}

void FlyCoins(UIBase& wnd, std::function<void()> landed) {
  FlyCoins(AppParam::offxy, wnd.CoinBtnPos, wnd.CoinIcon, std::move(landed));
}

void LandCoinPiece(UIBase& wnd, toolkit::Object& piece, const std::function<void()>& landed,
                   std::function<void()> pulsed) {
  // Zero size hides the piece without removing it, so the caller's tree is unchanged.
  piece.SetSize(0, 0);
  Msg::PlaySound("通用-钻石获得");
  Msg::Send(MsgID::SetVibrator, 3, 140);
  if (landed) landed();
  toolkit::Image* icon = wnd.CoinIcon;
  if (!icon) {
    if (pulsed) pulsed();
    return;
  }
  // `pulsed` travels through both tweens and runs once the icon has grown to 1.8 and shrunk back
  // to 1.
  icon->TweenScale({1.8f, 1.8f}, 0.1f).OnComplete([icon, pulsed = std::move(pulsed)] {
    icon->TweenScale({1, 1}, 0.1f).OnComplete(pulsed);
  });
}
