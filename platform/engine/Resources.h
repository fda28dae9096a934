// Text, audio and picture resources found by path under one resources folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A sound resource; the audio backend decodes and caches it by path.
struct AudioClip {
  std::string name;
  std::filesystem::path file;
};

class Resources {
 public:
  Resources() = default;
  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& Root() const { return root_; }
  void SetRoot(std::filesystem::path root);

  // The file for a resource path; the extension may be left out.
  std::optional<std::filesystem::path> Find(std::string_view path, std::initializer_list<std::string_view> extensions) const;

  // Text by resource path ("cfg/Color" finds cfg/Color.txt); nothing when absent.
  std::optional<std::string> LoadText(std::string_view path) const;

  // An audio clip by path (.wav or .ogg); null when there is no such file. Clips are cached.
  const AudioClip* LoadClip(std::string_view path);

  // Finds the resources folder: the explicit one, else next to the executable, else the installed share folder.
  static std::optional<std::filesystem::path> Locate(const std::filesystem::path& explicitRoot,
                                                     const std::filesystem::path& executableDir,
                                                     std::string_view appId);

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace engine
