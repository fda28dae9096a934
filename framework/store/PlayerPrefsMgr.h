// The persisted key/value store: reads are cached after the first access,
// writes go to the cache at once and to the platform store in one transaction
// about once a second, when the program loses focus and when it quits.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"

struct DataKeyInt {
  std::string key;
  int32_t value = 0;
  bool dirty = false;
};

struct DataKeyString {
  std::string key;
  std::string value;
  bool dirty = false;
};

class PlayerPrefsMgr final : public engine::Behaviour {
 public:
  static constexpr float MaxUpdate = 1.0f;

  // `backend` is not owned and must outlive the store; null means the player's backend.
  explicit PlayerPrefsMgr(engine::IPrefsBackend* backend = nullptr);
  ~PlayerPrefsMgr() override;

  // The store in charge, or null before it is attached.
  static PlayerPrefsMgr* Current() { return current_; }

  static int32_t GetInt(std::string_view key, int32_t defultInt = 0);
  // GetInt held within [lo, hi]: a stored value outside is damage, logged, clamped and written back.
  static int32_t GetIntInRange(std::string_view key, int32_t defultInt, int32_t lo, int32_t hi);
  static void SetInt(std::string_view key, int32_t value, bool RightNowChange = false);
  static std::string GetString(std::string_view key);
  static void SetString(std::string_view key, std::string_view value, bool RightNowChange = false);
  static void DeleteKey(std::string_view key);

  // Writes every dirty entry in one transaction; entries stay dirty if it fails.
  void Flush();

  // The per-frame countdown to the next flush.
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

  // Seconds left until the next flush.
  float time = 1.0f;

  const std::unordered_map<std::string, DataKeyInt>& CacheInt() const { return CacheInt_; }
  const std::unordered_map<std::string, DataKeyString>& CacheString() const { return CacheString_; }
  size_t DirtyCount() const { return PoolKeyInt_.size() + PoolKeyString_.size(); }

 private:
  int32_t GetIntImpl(std::string_view key, int32_t def);
  void SetIntImpl(std::string_view key, int32_t value, bool now);
  std::string GetStringImpl(std::string_view key);
  void SetStringImpl(std::string_view key, std::string_view value, bool now);
  void DeleteKeyImpl(std::string_view key);
  engine::IPrefsBackend* Backend() const;

  static PlayerPrefsMgr* current_;
  engine::IPrefsBackend* backend_;
  // Map nodes never move, so the dirty lists can point into the caches.
  std::unordered_map<std::string, DataKeyInt> CacheInt_;
  std::unordered_map<std::string, DataKeyString> CacheString_;
  std::vector<DataKeyInt*> PoolKeyInt_;
  std::vector<DataKeyString*> PoolKeyString_;
  std::string lookupKey_;
};
