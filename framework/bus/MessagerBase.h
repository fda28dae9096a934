// The base of every handler object on the bus: a map from message identifier to handler.
#pragma once

#include <functional>
#include <unordered_map>

#include "framework/bus/IMsg.h"

using Handler = std::function<IMsgRst*(IMsg*)>;

class IMessager {
 public:
  virtual ~IMessager() = default;
  // Points `fun` at the handler for `id` and answers true, if the object has one.
  virtual bool TryValue(MsgID id, const Handler*& fun) const = 0;
};

class MessagerBase : public IMessager {
 public:
  enum class Registration { Now, Deferred };

  // By default the object registers on the message centre at once. A subclass
  // that binds before registering, or exists before the centre, passes Deferred
  // and calls its own InitBind when ready.
  explicit MessagerBase(Registration when = Registration::Now);

  bool TryValue(MsgID id, const Handler*& fun) const override;

  // Adds the handler unless the object already has one for `id` (the first stays).
  void Bind(MsgID id, Handler handler);

  template <typename C>
  void Bind(MsgID id, IMsgRst* (C::*method)(IMsg*)) {
    C* self = static_cast<C*>(this);
    Bind(id, Handler([self, method](IMsg* msg) { return (self->*method)(msg); }));
  }

 protected:
  // The registration step: registers the object on the message centre.
  virtual void InitBind();

  std::unordered_map<uint16_t, Handler> Data;
};
