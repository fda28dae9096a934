// Payloads and results of the bus: pooled objects stamped with a message identifier.
#pragma once

#include <cstdint>
#include <string>

#include "framework/bus/MsgID.h"
#include "framework/core/NotImplemented.h"
#include "framework/pools/IPool.h"
#include "framework/pools/PoolsMgr.h"

// A payload. It belongs to the sender from Get until the send, to the bus
// during the dispatch, and goes back to its pool when the dispatch ends.
class IMsg : public IPool {
 public:
  MsgID ID() const { return id_; }
  // Payload kinds never reach their pool's capacity; disposing one is a mistake.
  void Dispose() override { throw NotImplemented(); }

 protected:
  MsgID id_ = MsgID::None;
};

// A result. Valid until the message centre's next tick; read it at once, never keep it.
// A view that a kind does not have throws NotImplemented.
class IMsgRst : public IPool {
 public:
  virtual int64_t L() const { throw NotImplemented(); }
  virtual int32_t I() const { throw NotImplemented(); }
  virtual bool B() const { throw NotImplemented(); }
  virtual std::string S() const { throw NotImplemented(); }
  virtual float F() const { throw NotImplemented(); }
  void Dispose() override { throw NotImplemented(); }
};

// Shared plumbing of the pooled kinds: the kind constant and the typed take.
template <typename Self, PoolType Kind, typename Base>
class Pooled : public Base {
 public:
  static constexpr PoolType kPoolType = Kind;
  PoolType GetPoolType() const override { return Kind; }

 protected:
  static Self* Take() { return PoolsMgr::Get<Self>(); }
};
