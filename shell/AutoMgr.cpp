/*
 * Answers AutoOpenWnd from a stored counter, read before it is raised: 0 opens nothing, 1 asks for
 * the rating prompt unless CanReview answers true, 2 asks for the share window.
 */
#include "shell/AutoMgr.h"

#include "framework/bus/Msg.h"
#include "framework/core/Saturate.h"
#include "framework/store/PlayerPrefsMgr.h"

void AutoMgr::InitMgr() {
  Bind(MsgID::AutoOpenWnd, [](IMsg*) -> IMsgRst* {
    LogIn = PlayerPrefsMgr::GetIntInRange("AutoFirst", 0, 0, INT32_MAX);
    PlayerPrefsMgr::SetInt("AutoFirst", SatAdd(LogIn, 1));
    if (LogIn == 0) return MsgRstInt::One();
    IMsgRst* review = Msg::Send(MsgID::CanReview);
    // No answer to CanReview counts as false, which leaves the rating prompt possible on odd
    // counts.
    bool canReview = review && review->B();
    if (!canReview && LogIn % 2 == 1) {
      Msg::Send(MsgID::OpenGoodWnd, 1);
    } else {
      Msg::Send(MsgID::OpenShareFriend);
    }
    return MsgRstInt::One();
  });
}
