/*
 * Hands out pooled objects by kind and takes them back. A take finds the kind's pool, creating it
 * from the registered factory if needed, and reuses the oldest idle object before building a new
 * one. A return finds the pool through the object's own GetPoolType.
 */
#include "framework/pools/PoolsMgr.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "framework/core/Singletons.h"
#include "platform/engine/Log.h"

namespace {

// Which class each kind creates. Process-wide: registering a class is not state of a run.
std::unordered_map<int32_t, PoolFactory>& ClassRegistry() {
  // Must outlive the PoolsMgr instance: the typed Get registers its class once per process, so a
  // rebuilt manager relies on the entry still being here.
  static std::unordered_map<int32_t, PoolFactory> registry;
  return registry;
}

std::unique_ptr<PoolsMgr>& Instance() {
  static std::unique_ptr<PoolsMgr> instance;
  return instance;
}

}  // namespace

void PoolBase::Reset(IPool* pools) {
  pools->Reset();
  if (pools->Reseted) return;  // already queued: a double return queues it once
  if (static_cast<int32_t>(queue.size()) >= maxCount) {
    // With maxCount objects already idle, this one is destroyed by the erase below, and the
    // caller's pointer dangles.
    pools->Dispose();
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == pools; });
    if (it != owned_.end()) owned_.erase(it);
    return;
  }
  pools->Reseted = true;
  queue.push(pools);
}

IPool* PoolsGeneral::Get() {
  if (!queue.empty()) return queue.pop();
  owned_.push_back(t());
  ++createCount_;
  return owned_.back().get();
}

PoolsMgr& PoolsMgr::inst() {
  auto& instance = Instance();
  if (!instance) {
    instance = std::make_unique<PoolsMgr>();
    Singletons::OnCreated([] { Instance().reset(); });
  }
  return *instance;
}

void PoolsMgr::RegisterClass(PoolType type, PoolFactory factory) {
  ClassRegistry().try_emplace(static_cast<int32_t>(type), factory);
}

PoolBase* PoolsMgr::Find(PoolType type) const {
  auto it = dic.find(static_cast<int32_t>(type));
  return it == dic.end() ? nullptr : it->second.get();
}

IPool* PoolsMgr::GetValue(PoolType type) {
  PoolBase* pool = Find(type);
  if (!pool) {
    auto cls = ClassRegistry().find(static_cast<int32_t>(type));
    if (cls == ClassRegistry().end()) {
      engine::log::Error("pool kind {} names no pooled class", PoolTypeName(type));
      std::abort();
    }
    auto created = std::make_unique<PoolsGeneral>(type, cls->second);
    pool = created.get();
    dic.emplace(static_cast<int32_t>(type), std::move(created));
  }
  IPool* obj = pool->Get();
  // Without this, the next return would look like a double return and the object would never be
  // queued again.
  obj->Reseted = false;
  return obj;
}

void PoolsMgr::ResetValue(IPool* pools) {
  if (!pools) return;
  PoolBase* pool = Find(pools->GetPoolType());
  if (!pool) {
    engine::log::Warn("pools not have type list {}", PoolTypeName(pools->GetPoolType()));
    return;
  }
  pool->Reset(pools);
}
