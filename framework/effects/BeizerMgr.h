// The coin and gem bursts: binds PlayBeizer and PlayLoopBeizer, flies every icon each
// frame, and pulses the target, buzzes and plays the pickup sound per arrival.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/bus/MessagerBase.h"
#include "framework/core/IMgr.h"

class Beizer;

class BeizerMgr final : public MessagerBase, public IMgr, public ITime {
 public:
  BeizerMgr();
  ~BeizerMgr() override;

  void InitMgr() override;
  bool OnUpdate(int32_t tick) override;

  int32_t MaxNum = 20;
  // The flights in the air (named as the design names it; hides the base's handler map).
  std::vector<Beizer*> Data;

 private:
  IMsgRst* OnPlayBeizer(IMsg* msg);
  IMsgRst* OnPlayLoopBeizer(IMsg* msg);
  static void Pulse(Beizer& flight);
};
