// The single dispatcher: calls every handler of a message in registration order,
// answers the last result, and recycles payloads and results.
#pragma once

#include <bitset>
#include <vector>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"
#include "framework/pools/RingQueue.h"

class MessageCenter final : public IMgr, public ITime {
 public:
  MessageCenter();
  ~MessageCenter() override;
  MessageCenter(const MessageCenter&) = delete;
  MessageCenter& operator=(const MessageCenter&) = delete;

  // The instance; set by the constructor.
  static MessageCenter* Inst;

  // Appends a handler object; no duplicate check. Registration is permanent.
  void BindMessger(IMessager& mgr);
  // The static form, on the instance.
  static void BindMessger(IMessager* mgr);

  // Dispatches on the instance. Without a centre the payload is recycled and nothing answers.
  static IMsgRst* SendMessage(IMsg* msg, bool NeedCbValue);

  // The dispatch: every handler runs, the last result is answered (null when
  // nobody handles the identifier), the payload goes back to its pool.
  IMsgRst* FindMessager(IMsg* msg, bool NeedCbValue);

  // Whether any registered object handles the identifier (asked before entering a screen
  // that only the handler can draw).
  bool HasHandler(MsgID id) const;
  static bool Handled(MsgID id) { return Inst && Inst->HasHandler(id); }

  void InitMgr() override {}
  // Returns last tick's results to their pools.
  bool OnUpdate(int32_t tick) override;

  std::vector<IMessager*> Msgr;
  RingQueue<IMsgRst*> RecycleData;

 private:
  // Identifiers already reported as sent with nobody handling them: one log line each per run.
  std::bitset<kMsgIDCount + 1> unhandledLogged_;
};
