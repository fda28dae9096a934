// The interface of every pooled object.
#pragma once

#include "framework/pools/PoolType.h"

class IPool {
 public:
  virtual ~IPool() = default;
  // The object's kind: the constant of its class.
  virtual PoolType GetPoolType() const = 0;
  // Clears the object's state; keeps its heavy parts for the next use.
  virtual void Reset() = 0;
  // Releases the object for good; called only when its pool is full.
  virtual void Dispose() {}

  // True while the object lies idle in its pool.
  bool Reseted = false;
};
