/*
 * Keeps an object's handlers in a map keyed by the numeric identifier and puts the object on the
 * message centre's list.
 */
#include "framework/bus/MessagerBase.h"

#include "framework/bus/MessageCenter.h"

MessagerBase::MessagerBase(Registration when) {
  Data.reserve(8);
  // A derived InitBind cannot run from here, because the derived part is not constructed yet.
  if (when == Registration::Now) MessagerBase::InitBind();
}

bool MessagerBase::TryValue(MsgID id, const Handler*& fun) const {
  auto it = Data.find(static_cast<uint16_t>(id));
  if (it == Data.end()) return false;
  fun = &it->second;
  return true;
}

void MessagerBase::Bind(MsgID id, Handler handler) { Data.try_emplace(static_cast<uint16_t>(id), std::move(handler)); }

void MessagerBase::InitBind() { MessageCenter::BindMessger(this); }
