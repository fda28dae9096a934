#include "framework/bus/Msg.h"

#include "framework/bus/MessageCenter.h"
#include "platform/engine/Log.h"

namespace {
// These handlers exist once the main managers do; earlier, answer the safe value.
const IMsgRst* Answer(IMsgRst* r, MsgID id) {
  if (!r) engine::log::Warn("{} has no handler yet", MsgIDName(id));
  return r;
}
}  // namespace

bool Msg::HasVideo() {
  const IMsgRst* r = Answer(Send(MsgID::HasVideo), MsgID::HasVideo);
  return r && r->B();
}

bool Msg::HasIntersVideo() {
  const IMsgRst* r = Answer(Send(MsgID::HasInterstitialVideo), MsgID::HasInterstitialVideo);
  return r && r->B();
}

int32_t Msg::GetCoins() {
  const IMsgRst* r = Answer(Send(MsgID::GetCoin), MsgID::GetCoin);
  return r ? r->I() : 0;
}

void Msg::AskAd(MsgID id, CallbackBool cb) {
  if (MessageCenter::Handled(id)) {
    Send(id, std::move(cb));
    return;
  }
  Send(id, CallbackBool{});  // the message centre logs, once, that nobody handles it
  if (cb) cb(false);
}
