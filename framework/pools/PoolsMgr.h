// The registry of object pools, one pool per kind; taking gives a ready object,
// returning resets it and queues it for the next taker.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/pools/IPool.h"
#include "framework/pools/RingQueue.h"

using PoolFactory = std::unique_ptr<IPool> (*)();

// The pool of one kind. It owns every object it created; idle ones wait in `queue`.
class PoolBase {
 public:
  virtual ~PoolBase() = default;
  virtual IPool* Get() = 0;
  virtual void Reset(IPool* pools);

  int32_t CreateCount() const { return createCount_; }

  int32_t maxCount = 30000;
  RingQueue<IPool*> queue;
  PoolType type = PoolType::Max;

 protected:
  std::vector<std::unique_ptr<IPool>> owned_;
  int32_t createCount_ = 0;
};

class PoolsGeneral final : public PoolBase {
 public:
  PoolsGeneral(PoolType kind, PoolFactory factory) : t(factory) { type = kind; }
  IPool* Get() override;

  PoolFactory t;
};

class PoolsMgr {
 public:
  // The registry; created on first use.
  static PoolsMgr& inst();

  // An object of the kind, ready for use. A kind with no registered class is a
  // programming error and aborts with a log line.
  static IPool* Get(PoolType type) { return inst().GetValue(type); }
  // Typed take for classes that declare `static constexpr PoolType kPoolType`.
  template <typename T>
  static T* Get() {
    // Once per type, so a take costs one lookup; the registry keeps the first class anyway.
    static const bool registered = (RegisterClass(T::kPoolType, &Create<T>), true);
    (void)registered;
    return static_cast<T*>(inst().GetValue(T::kPoolType));
  }
  // Returns an object to the pool of its kind; null is ignored.
  static void Reset(IPool* pools) { inst().ResetValue(pools); }

  IPool* GetValue(PoolType type);
  void ResetValue(IPool* pools);

  // Names the class a kind creates. Registering a kind again keeps the first class.
  static void RegisterClass(PoolType type, PoolFactory factory);

  // The pool of a kind, or null before its first take.
  PoolBase* Find(PoolType type) const;

  std::unordered_map<int32_t, std::unique_ptr<PoolBase>> dic;

  template <typename T>
  static std::unique_ptr<IPool> Create() {
    return std::make_unique<T>();
  }
};
