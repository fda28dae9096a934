// Records every message sent on the bus, without answering any: it sits first
// in the dispatch order, so the real handlers still give the result.
#pragma once

#include <string>
#include <vector>

#include "framework/bus/MessagerBase.h"

class BusSpy final : public MessagerBase {
 public:
  BusSpy();
  ~BusSpy() override;

  struct Sent {
    MsgID id;
    std::string text;  // "OpenPauseWnd 1", "PlayClipSound 通用游戏开始", "Pause"
  };

  std::vector<Sent> sent;

  // How many times `id` was sent.
  int Count(MsgID id) const;
  // Whether a message with exactly this text was sent.
  bool Saw(const std::string& text) const;
  void Clear() { sent.clear(); }

  // The text form of a payload: the identifier's name, then its values.
  static std::string Describe(const IMsg& msg);
};
