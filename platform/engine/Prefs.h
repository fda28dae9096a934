// The persisted key/value store with int and text values, as the player offers it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An integer key as it was found: its value, or what the store holds there instead of a
// 32-bit integer (empty when the key is missing or fine).
struct IntRead {
  std::optional<int> value;
  std::string wrongType;
};

class IPrefsBackend {
 public:
  virtual ~IPrefsBackend() = default;
  // Nothing when the key is missing or holds the other type.
  virtual std::optional<int> GetInt(std::string_view key) = 0;
  // Like GetInt, but says what a key holds when that is not a 32-bit integer.
  virtual IntRead ReadInt(std::string_view key) { return {GetInt(key), {}}; }
  virtual std::optional<std::string> GetString(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;

  // Writes between Begin and Commit form one transaction. Commit reports
  // false when nothing was stored; the caller keeps its values and retries.
  virtual void Begin() = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool Commit() = 0;
};

}  // namespace engine
