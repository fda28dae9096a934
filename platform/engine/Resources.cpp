/*
 * Resolves resource names to files under one root folder, reads text from them and hands out
 * cached clip records. Both loaders go through Find, which fixes the order of the lookup: the path
 * as given first, then each extension in turn. Nothing is found until a root is set.
 */
#include "platform/engine/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

void Resources::SetRoot(fs::path root) {
  root_ = std::move(root);
  // The map owns the clips, so every pointer LoadClip has returned dies here.
  clips_.clear();
}

std::optional<fs::path> Resources::Find(std::string_view path, std::initializer_list<std::string_view> extensions) const {
  if (path.empty() || root_.empty()) return std::nullopt;
  // Resource paths are relative to the root; never let one climb out of it.
  fs::path rel(path);
  if (rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel) {
    // Compared part by part, so a name like "a..b" passes while "a/../b" is refused.
    if (part == "..") return std::nullopt;
  }
  std::error_code ec;
  fs::path exact = root_ / rel;
  if (fs::is_regular_file(exact, ec)) return exact;
  for (std::string_view ext : extensions) {
    // Appended, not replaced: "cfg/a.b" is tried as "cfg/a.b.txt".
    fs::path candidate = root_ / (std::string(path) + std::string(ext));
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto file = Find(path, {".txt", ".bytes", ".json"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    log::Warn("resource {} cannot be read", file->string());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const AudioClip* Resources::LoadClip(std::string_view path) {
  std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second.get();
  auto file = Find(path, {".ogg", ".wav"});
  if (!file) return nullptr;
  auto ext = file->extension();
  // An exact match may carry any extension, so "x.txt" is turned away here.
  if (ext != ".ogg" && ext != ".wav") return nullptr;
  auto clip = std::make_unique<AudioClip>(AudioClip{key, *file});
  const AudioClip* raw = clip.get();
  clips_.emplace(std::move(key), std::move(clip));
  return raw;
}

std::optional<fs::path> Resources::Locate(const fs::path& explicitRoot, const fs::path& executableDir, std::string_view appId) {
  std::error_code ec;
  if (!explicitRoot.empty()) {
    if (fs::is_directory(explicitRoot, ec)) return fs::absolute(explicitRoot, ec);
    // An explicit folder that is missing ends the search; the other places are not tried.
    return std::nullopt;
  }
  const fs::path candidates[] = {
      executableDir / "resources",
      executableDir / ".." / "share" / std::string(appId) / "resources",
  };
  for (const auto& c : candidates) {
    if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec);
  }
  return std::nullopt;
}

}  // namespace engine
