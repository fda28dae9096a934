/*
 * Keeps integers and strings in two memory caches in front of a platform backend. The static calls
 * forward to the store in current_, which reads the backend on a key's first access and afterwards
 * answers from the cache. A write changes the cache and puts the entry on a dirty list. Flush
 * sends those lists out as one transaction, and is reached from the countdown in Update, from loss
 * of focus, from quitting and from the destructor.
 */
#include "framework/store/PlayerPrefsMgr.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Player.h"

PlayerPrefsMgr* PlayerPrefsMgr::current_ = nullptr;

PlayerPrefsMgr::PlayerPrefsMgr(engine::IPrefsBackend* backend) : backend_(backend) {
  current_ = this;
  PoolKeyInt_.reserve(64);
  PoolKeyString_.reserve(64);
}

PlayerPrefsMgr::~PlayerPrefsMgr() {
  Flush();
  // A store constructed later may have taken over, and it must stay in charge.
  if (current_ == this) current_ = nullptr;
}

engine::IPrefsBackend* PlayerPrefsMgr::Backend() const {
  if (backend_) return backend_;
  // Looked up on each call, so a player that appears after the store is still found.
  auto* player = engine::Player::Current();
  return player ? player->Prefs() : nullptr;
}

namespace {
void NoStore(std::string_view key) { engine::log::Error("store used before it exists (key {})", key); }
}  // namespace

int32_t PlayerPrefsMgr::GetInt(std::string_view key, int32_t defultInt) {
  if (!current_) return NoStore(key), defultInt;
  return current_->GetIntImpl(key, defultInt);
}
int32_t PlayerPrefsMgr::GetIntInRange(std::string_view key, int32_t defultInt, int32_t lo, int32_t hi) {
  int32_t v = GetInt(key, defultInt);
  if (v >= lo && v <= hi) return v;
  // With a range of 1..10, a stored 15 is returned as 10 and 10 is queued for writing. A default
  // outside the range is clamped the same way.
  int32_t c = std::clamp(v, lo, hi);
  engine::log::Warn("store: \"{}\" = {} is outside {}..{}; {} is used and written back", key, v, lo, hi, c);
  SetInt(key, c);
  return c;
}

void PlayerPrefsMgr::SetInt(std::string_view key, int32_t value, bool RightNowChange) {
  if (!current_) return NoStore(key);
  current_->SetIntImpl(key, value, RightNowChange);
}
std::string PlayerPrefsMgr::GetString(std::string_view key) {
  if (!current_) return NoStore(key), std::string();
  return current_->GetStringImpl(key);
}
void PlayerPrefsMgr::SetString(std::string_view key, std::string_view value, bool RightNowChange) {
  if (!current_) return NoStore(key);
  current_->SetStringImpl(key, value, RightNowChange);
}
void PlayerPrefsMgr::DeleteKey(std::string_view key) {
  if (!current_) return NoStore(key);
  current_->DeleteKeyImpl(key);
}

int32_t PlayerPrefsMgr::GetIntImpl(std::string_view key, int32_t def) {
  lookupKey_.assign(key);
  if (auto it = CacheInt_.find(lookupKey_); it != CacheInt_.end()) return it->second.value;
  int32_t value = def;
  engine::IntRead read;
  if (auto* b = Backend()) read = b->ReadInt(key);
  if (read.value) value = *read.value;
  // A missing key is cached with the default of this call, so later reads return that value
  // whatever default they pass.
  auto& entry = CacheInt_.emplace(lookupKey_, DataKeyInt{lookupKey_, value, false}).first->second;
  if (!read.wrongType.empty()) {
    // Damage, not a setting: the cache makes this one line per key, and the flush repairs the disk.
    engine::log::Warn("store: \"{}\" holds {}, not a 32-bit number; the default {} is used and written back", key,
                      read.wrongType, def);
    entry.dirty = true;
    PoolKeyInt_.push_back(&entry);
  }
  return value;
}

void PlayerPrefsMgr::SetIntImpl(std::string_view key, int32_t value, bool now) {
  // Does not write here: it lets the next Update with a positive frame time take the countdown
  // below zero and flush.
  if (now) time = 0;
  lookupKey_.assign(key);
  auto it = CacheInt_.find(lookupKey_);
  if (it == CacheInt_.end()) it = CacheInt_.emplace(lookupKey_, DataKeyInt{lookupKey_, value, false}).first;
  DataKeyInt& entry = it->second;
  entry.value = value;
  // An entry is on the dirty list exactly once while its flag is set. Setting 5 and then 7 before
  // a flush therefore writes once, with 7.
  if (!entry.dirty) {
    entry.dirty = true;
    PoolKeyInt_.push_back(&entry);
  }
}

std::string PlayerPrefsMgr::GetStringImpl(std::string_view key) {
  lookupKey_.assign(key);
  if (auto it = CacheString_.find(lookupKey_); it != CacheString_.end()) return it->second.value;
  std::string value;
  // A missing string is cached as empty, so callers cannot tell the two apart.
  if (auto* b = Backend()) value = b->GetString(key).value_or(std::string());
  CacheString_.emplace(lookupKey_, DataKeyString{lookupKey_, value, false});
  return value;
}

void PlayerPrefsMgr::SetStringImpl(std::string_view key, std::string_view value, bool now) {
  if (now) time = 0;
  lookupKey_.assign(key);
  auto it = CacheString_.find(lookupKey_);
  if (it == CacheString_.end()) it = CacheString_.emplace(lookupKey_, DataKeyString{lookupKey_, std::string(), false}).first;
  DataKeyString& entry = it->second;
  entry.value.assign(value);
  if (!entry.dirty) {
    entry.dirty = true;
    PoolKeyString_.push_back(&entry);
  }
}

// A write still waiting for the flush is withdrawn too, so a deleted key stays deleted.
void PlayerPrefsMgr::DeleteKeyImpl(std::string_view key) {
  if (auto* b = Backend()) b->DeleteKey(key);
  lookupKey_.assign(key);
  auto it = CacheString_.find(lookupKey_);
  if (it == CacheString_.end()) return;
  // The list holds a pointer into the map, so it has to go before the node is erased, or the next
  // flush would follow a dangling pointer.
  if (it->second.dirty) std::erase(PoolKeyString_, &it->second);
  CacheString_.erase(it);
}

void PlayerPrefsMgr::Flush() {
  if (PoolKeyInt_.empty() && PoolKeyString_.empty()) return;
  auto* b = Backend();
  if (!b) {
    engine::log::Error("store has no backend; {} values wait in memory", DirtyCount());
    return;
  }
  b->Begin();
  for (const DataKeyInt* e : PoolKeyInt_) b->SetInt(e->key, e->value);
  for (const DataKeyString* e : PoolKeyString_) b->SetString(e->key, e->value);
  if (!b->Commit()) return;  // still dirty: the next flush tries again
  // The flags are cleared along with the lists. An entry left flagged but unlisted would never be
  // queued again, and its later changes would not reach the backend.
  for (DataKeyInt* e : PoolKeyInt_) e->dirty = false;
  for (DataKeyString* e : PoolKeyString_) e->dirty = false;
  PoolKeyInt_.clear();
  PoolKeyString_.clear();
}

void PlayerPrefsMgr::Update() {
  auto* player = engine::Player::Current();
  time -= player ? static_cast<float>(player->DeltaTime()) : 0.0f;
  // With frames of 0.25 s, time runs 0.75, 0.5, 0.25, 0, -0.25, so the fifth frame flushes. The
  // countdown restarts even if the commit fails, which spaces the retries.
  if (time < 0) {
    time = MaxUpdate;
    Flush();
  }
}

void PlayerPrefsMgr::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Flush();
}

void PlayerPrefsMgr::OnApplicationQuit() { Flush(); }
