/*
 * Records bus traffic for tests by hooking one handler onto each message identifier and placing
 * the spy at the front of the message centre's receiver list. Each hook stores the identifier with
 * a text form made by Describe, then returns null; Count and Saw search that record. The message
 * centre must exist before a spy is built, since the constructor joins its list directly.
 */
#include "tests/support/BusSpy.h"

#include "framework/bus/MessageCenter.h"
#include "framework/bus/MsgPayloads.h"

BusSpy::BusSpy() : MessagerBase(Registration::Deferred) {
  for (int i = 1; i <= kMsgIDCount; ++i) {
    Bind(static_cast<MsgID>(i), [this](IMsg* msg) -> IMsgRst* {
      sent.push_back({msg->ID(), Describe(*msg)});
      return nullptr;
    });
  }
  auto& list = MessageCenter::Inst->Msgr;
  list.insert(list.begin(), this);
}

BusSpy::~BusSpy() {
  // The message centre may be gone before the spy, and then there is no list to leave.
  if (MessageCenter::Inst) std::erase(MessageCenter::Inst->Msgr, static_cast<IMessager*>(this));
}

int BusSpy::Count(MsgID id) const {
  int n = 0;
  for (const auto& s : sent) n += s.id == id;
  return n;
}

bool BusSpy::Saw(const std::string& text) const {
  for (const auto& s : sent) {
    if (s.text == text) return true;
  }
  return false;
}

std::string BusSpy::Describe(const IMsg& msg) {
  std::string out(MsgIDName(msg.ID()));
  auto add = [&](const auto& v) {
    out += ' ';
    if constexpr (std::is_convertible_v<decltype(v), std::string_view>) {
      out += v;
    } else {
      out += std::to_string(v);
    }
  };
  // The first matching cast decides the text, and a payload matching none leaves just the
  // identifier's name. A MsgInt2 holding 3 and 7 appends " 3 7".
  if (auto* m = dynamic_cast<const MsgInt*>(&msg)) add(m->Value);
  else if (auto* m2 = dynamic_cast<const MsgInt2*>(&msg)) add(m2->Value1), add(m2->Value2);
  else if (auto* m3 = dynamic_cast<const MsgInt3*>(&msg)) add(m3->Value1), add(m3->Value2), add(m3->Value3);
  else if (auto* s = dynamic_cast<const MsgString*>(&msg)) add(s->Value);
  else if (auto* s2 = dynamic_cast<const MsgString2*>(&msg)) add(s2->Value1), add(s2->Value2);
  else if (auto* t = dynamic_cast<const MsgTaskType*>(&msg)) add(static_cast<int>(t->Value)), add(t->Value2), add(t->IsAdd ? 1 : 0);
  else if (auto* sl = dynamic_cast<const MsgStringLong*>(&msg)) add(sl->ValueStr), add(sl->ValueLong);
  else if (auto* b = dynamic_cast<const MsgBigData*>(&msg)) add(b->Value.ToLongNum(false));
  else if (auto* m4 = dynamic_cast<const MsgInt4*>(&msg)) add(m4->Value1), add(m4->Value2), add(m4->Value3), add(m4->Value4);
  else if (auto* tb = dynamic_cast<const MsgTaskTypeBig*>(&msg)) add(static_cast<int>(tb->Value)), add(tb->Value2.ToLongNum(false));
  return out;
}
