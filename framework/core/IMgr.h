// The two manager interfaces: one-time set-up, and ticks of the frame clock.
#pragma once

#include <cstdint>

class IMgr {
 public:
  virtual ~IMgr() = default;
  // Binds messages and sets up; called once after the whole batch exists.
  virtual void InitMgr() = 0;
};

class ITime {
 public:
  virtual ~ITime() = default;
  // `tick` is whole 16-ms steps in milliseconds, possibly 0. Callers ignore the result.
  virtual bool OnUpdate(int32_t tick) = 0;
};
