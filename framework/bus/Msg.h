// The static facade of the bus: one Send per payload kind, and shortcuts for
// the commonest requests. Every Send answers the last handler's result, or null.
#pragma once

#include <string_view>

#include "framework/bus/MessageCenter.h"
#include "framework/bus/MsgPayloads.h"
#include "framework/bus/MsgResults.h"

// Holds no state: the argument types choose the overload, the overload takes the matching payload
// from its pool, and all of them end in the IMsg form. The IMsg base exposes only the identifier,
// so a handler has to cast to the kind that was sent; changing the argument types at a call
// therefore changes the class its handlers receive.
class Msg {
 public:
  // Asks for the real value, so null can also mean that the last handler itself answered null.
  // Payload kinds without an overload of their own, such as MsgLong or MsgGuide, are sent through
  // this form.
  static IMsgRst* Send(IMsg* msg) { return MessageCenter::SendMessage(msg, true); }
  static IMsgRst* Send(MsgID id) { return Send(MsgNil::Get(id)); }
  // A 64-bit argument is narrowed to 32 bits here without an error, so 5000000000 would not arrive
  // intact; MsgLong carries such values.
  static IMsgRst* Send(MsgID id, int32_t value1) { return Send(MsgInt::Get(id, value1)); }
  static IMsgRst* Send(MsgID id, int32_t value1, int32_t value2) { return Send(MsgInt2::Get(id, value1, value2)); }
  static IMsgRst* Send(MsgID id, int32_t value1, int32_t value2, Callback cb) {
    return Send(MsgInt2Cb::Get(id, value1, value2, std::move(cb)));
  }
  static IMsgRst* Send(MsgID id, int32_t value1, int32_t value2, int32_t value3) {
    return Send(MsgInt3::Get(id, value1, value2, value3));
  }
  static IMsgRst* Send(MsgID id, int32_t value1, int32_t value2, int32_t value3, int32_t value4) {
    return Send(MsgInt4::Get(id, value1, value2, value3, value4));
  }
  static IMsgRst* Send(MsgID id, std::string_view str) { return Send(MsgString::Get(id, str)); }
  // The pointer must not be null, because the view measures the text by reading up to its
  // terminator.
  static IMsgRst* Send(MsgID id, const char* str) { return Send(id, std::string_view(str)); }
  static IMsgRst* Send(MsgID id, std::string_view str, std::string_view str2) {
    return Send(MsgString2::Get(id, str, str2));
  }
  static IMsgRst* Send(MsgID id, const char* str, const char* str2) {
    return Send(id, std::string_view(str), std::string_view(str2));
  }
  static IMsgRst* Send(MsgID id, std::string_view str_v, int64_t long_v) {
    return Send(MsgStringLong::Get(id, str_v, long_v));
  }
  static IMsgRst* Send(MsgID id, std::string_view value1, int32_t value2, Callback cb) {
    return Send(MsgStringCb::Get(id, value1, value2, std::move(cb)));
  }
  static IMsgRst* Send(MsgID id, Vector2 V2) { return Send(MsgVec::Get(id, V2)); }
  static IMsgRst* Send(MsgID id, int32_t V1, int32_t V2, Vector2 V2b) {
    return Send(MsgInt2Vec2::Get(id, V1, V2, V2b));
  }
  // The payload takes the flag before the vector, the reverse of the order here.
  static IMsgRst* Send(MsgID id, Vector2 xy, bool b) { return Send(MsgVec2B::Get(id, b, xy)); }
  static IMsgRst* Send(MsgID id, const BigData& data) { return Send(MsgBigData::Get(id, data)); }
  // Only the pointer travels, so what a handler changes through it is changed in the sender's
  // record.
  static IMsgRst* Send(MsgID id, TaskData* task) { return Send(MsgTaskData::Get(id, task)); }
  static IMsgRst* Send(MsgID id, TaskType type, int32_t value, bool isAdd) {
    return Send(MsgTaskType::Get(id, type, value, isAdd));
  }
  static IMsgRst* Send(MsgID id, TaskType type, const BigData& value) {
    return Send(MsgTaskTypeBig::Get(id, type, value));
  }
  static IMsgRst* Send(MsgID id, ElsGroupUI* ui) { return Send(Msg1010GroupUI::Get(id, ui)); }
  static IMsgRst* Send(MsgID id, CallbackBool cb) { return Send(MsgCallBackBool::Get(id, std::move(cb))); }
  static IMsgRst* Send(MsgID id, CallbackBool cb, std::string_view desc) {
    return Send(MsgCallBackBoolStr::Get(id, std::move(cb), desc));
  }
  static IMsgRst* Send(MsgID id, Vector2 vec1, Vector2 vec2, Callback cb, toolkit::Image* img, float scale,
                       std::string_view url) {
    return Send(MsgCbVec2Img::Get(id, vec1, vec2, std::move(cb), img, scale, url));
  }

  // Shortcuts. The ones that read a view answer false or 0 when nobody handles them; the ad
  // requests then call back at once with false (not shown), so no caller waits for an answer.
  static void ShowVideo(CallbackBool cb) { AskAd(MsgID::ShowVideo, std::move(cb)); }
  static void ShowInterstitial(CallbackBool cb) { AskAd(MsgID::ShowInterstitial, std::move(cb)); }
  static void ShowIntersVideo(CallbackBool cb) { AskAd(MsgID::ShowIntersVideo, std::move(cb)); }
  // A second name for ShowIntersVideo: both send the same identifier.
  static void ShowInterstitialVideo(CallbackBool cb) { AskAd(MsgID::ShowIntersVideo, std::move(cb)); }
  static bool HasVideo();
  static bool HasIntersVideo();
  static int32_t GetCoins();
  // The result is dropped and the amount goes out as given, with no check of its sign or size.
  static void InComeCoins(int32_t num) { Send(MsgID::InCome, num); }
  static void UseCoin(int32_t num) { Send(MsgID::UseCoin, num); }
  static void PlaySound(std::string_view clip) { Send(MsgID::PlayClipSound, clip); }
  static void PlayLoopBeizer(Vector2 start, Vector2 end, Callback cb, toolkit::Image* img, float scale,
                             std::string_view url) {
    Send(MsgID::PlayLoopBeizer, start, end, std::move(cb), img, scale, url);
  }
  static void UmengLog(std::string_view title, std::string_view desc) { Send(MsgID::UmengLog, title, desc); }

 private:
  // Looks for a handler before the callback is moved into a payload, since a callback sent to
  // nobody would be cleared with that payload and never run. When several objects handle the
  // identifier, all of them see the same callback.
  static void AskAd(MsgID id, CallbackBool cb);
};
