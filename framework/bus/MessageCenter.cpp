/*
 * Passes each payload through the registered objects and defers the recycling of what they answer.
 * SendMessage hands over to FindMessager, which queues the results in RecycleData; OnUpdate
 * empties that queue, so an answer stays readable after the send returns. Bound objects must stay
 * alive while messages are sent, since Msgr keeps plain pointers and drops none.
 */
#include "framework/bus/MessageCenter.h"

#include "platform/engine/Log.h"
#include "framework/bus/MsgResults.h"

MessageCenter* MessageCenter::Inst = nullptr;

MessageCenter::MessageCenter() {
  Inst = this;
  Msgr.reserve(64);
  RecycleData.reserve(64);
}

MessageCenter::~MessageCenter() {
  // No further tick will come, so the results still queued go back to their pools here.
  OnUpdate(0);
  if (Inst == this) Inst = nullptr;
}

void MessageCenter::BindMessger(IMessager& mgr) { Msgr.push_back(&mgr); }

void MessageCenter::BindMessger(IMessager* mgr) {
  if (!Inst) {
    engine::log::Error("a handler registered before the message centre exists; it will receive nothing");
    return;
  }
  if (mgr) Inst->BindMessger(*mgr);
}

IMsgRst* MessageCenter::SendMessage(IMsg* msg, bool NeedCbValue) {
  if (!msg) return nullptr;
  if (!Inst) {
    engine::log::Warn("message {} sent without a message centre", MsgIDName(msg->ID()));
    PoolsMgr::Reset(msg);
    return nullptr;
  }
  return Inst->FindMessager(msg, NeedCbValue);
}

IMsgRst* MessageCenter::FindMessager(IMsg* msg, bool NeedCbValue) {
  IMsgRst* result = nullptr;
  const MsgID id = msg->ID();
  bool handled = false;
  // The length is read on every step: an object registered during the dispatch is visited too.
  for (size_t i = 0; i < Msgr.size(); ++i) {
    // Points into the object's own map, whose elements keep their address even when a running
    // handler binds more identifiers.
    const Handler* fun = nullptr;
    if (!Msgr[i]->TryValue(id, fun)) continue;
    handled = true;
    result = (*fun)(msg);
    // The caller wants no value: the handler's result is queued for recycling and a pooled 0 takes
    // its place.
    if (!NeedCbValue) {
      if (result) RecycleData.push(result);
      result = MsgRstInt::Get(0);
    }
    RecycleData.push(result);
  }
  if (!handled) {
    const auto index = static_cast<size_t>(id);
    if (index < unhandledLogged_.size() && !unhandledLogged_.test(index)) {
      unhandledLogged_.set(index);
      engine::log::Info("message {} was sent and nobody handles it", MsgIDName(id));
    }
  }
  PoolsMgr::Reset(msg);
  return result;
}

bool MessageCenter::HasHandler(MsgID id) const {
  const Handler* fun = nullptr;
  for (const IMessager* m : Msgr) {
    if (m->TryValue(id, fun)) return true;
  }
  return false;
}

bool MessageCenter::OnUpdate(int32_t) {
  while (!RecycleData.empty()) {
    IMsgRst* r = RecycleData.pop();
    if (r) PoolsMgr::Reset(r);
  }
  return true;
}
