// Fuzzes the UI package reader: package.json text in, every component it describes built.
// Built with clang's -fsanitize=fuzzer the entry point below is libFuzzer's; otherwise our own
// deterministic driver runs a fixed number of mutated inputs (seeded from the real packages)
// and prints its figures, under the sanitizers of the dev build.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/headless/HeadlessPlayer.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Package.h"

namespace {

int gBuilt = 0;
int gLoaded = 0;

int CountObjects(const toolkit::Object& o) {
  int n = 1;
  if (auto* c = dynamic_cast<const toolkit::Component*>(&o)) {
    for (const auto& child : c->Children()) n += CountObjects(*child);
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::HeadlessPlayer player;  // loaders and sounds ask the player for resources
  static bool quiet = [] {
    engine::log::SetLevel(engine::log::Level::Off);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  toolkit::Package* pkg = toolkit::Package::LoadFromText("/nonexistent/Fuzz", text);
  if (!pkg) return 0;
  ++gLoaded;
  std::string name = pkg->Name();
  auto names = pkg->ComponentNames();
  // A big input builds a few components, chosen by the input itself, so a run stays quick.
  size_t step = names.size() > 8 ? names.size() / 8 : 1;
  for (size_t k = size % step; k < names.size(); k += step) {
    if (auto obj = toolkit::Package::CreateObject(name, names[k])) gBuilt += CountObjects(*obj);
  }
  toolkit::Package::RemoveAll();
  return 0;
}

#ifndef WS_LIBFUZZER

namespace {

using nlohmann::json;

// xorshift64*: the same inputs on every run.
struct Rng {
  uint64_t s;
  uint64_t Next() {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return s * 2685821657736338717ULL;
  }
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
};

const char* const kTokens[] = {"{", "}", "[", "]", "\"", ":", ",", "null", "true", "false", "0", "-1", "1e400",
                               "99999999999", "\"\\u0000\"", "\"name\"", "\"controller\"", "\"kind\"", "\"src\"",
                               "\"children\"", "\"gears\"", "\"values\"", "\"transitions\"", "\"items\""};

json RandomValue(Rng& r, int depth = 0) {
  switch (r.Below(depth > 2 ? 6 : 8)) {
    case 0: return nullptr;
    case 1: return r.Below(2) == 1;
    case 2: return static_cast<int64_t>(r.Next()) >> r.Below(64);
    case 3: return static_cast<double>(static_cast<int64_t>(r.Next() % 2000001) - 1000000) / 7.0;
    case 4: return std::string(r.Below(2) ? "ui://WaterSort/x" : "#zzz");
    case 5: return std::string(r.Below(40), static_cast<char>('a' + r.Below(26)));
    case 6: {
      json a = json::array();
      for (size_t k = r.Below(4); k > 0; --k) a.push_back(RandomValue(r, depth + 1));
      return a;
    }
    default: {
      json o = json::object();
      const char* keys[] = {"name", "kind", "pages", "controller", "size", "xy", "text", "values", "items"};
      for (size_t k = r.Below(4); k > 0; --k) o[keys[r.Below(9)]] = RandomValue(r, depth + 1);
      return o;
    }
  }
}

// Replaces one node anywhere in the document by a value of any type: the faults that matter
// are fields of the wrong type in otherwise well-formed packages.
void MutateTree(json& doc, Rng& r) {
  json* at = &doc;
  for (int depth = 0; depth < 12; ++depth) {
    if (!(at->is_object() || at->is_array()) || at->empty() || r.Below(4) == 0) break;
    size_t pick = r.Below(at->size());
    auto it = at->begin();
    std::advance(it, static_cast<long>(pick));
    at = &*it;
  }
  *at = RandomValue(r);
}

void MutateBytes(std::string& s, Rng& r) {
  for (size_t n = 1 + r.Below(4); n > 0; --n) {
    size_t at = r.Below(s.size() + 1);
    switch (r.Below(4)) {
      case 0:
        if (at < s.size()) s[at] = static_cast<char>(r.Next());
        break;
      case 1: s.insert(at, kTokens[r.Below(std::size(kTokens))]); break;
      case 2: s.erase(at, r.Below(16)); break;
      default: {
        size_t from = r.Below(s.size() + 1), len = r.Below(32);
        s.insert(at, s.substr(from, len));
      }
    }
  }
}

// Each component of the real packages as a package of its own: small seeds, quick runs.
std::vector<json> Seeds() {
  std::vector<json> seeds;
  for (const char* dir : {"resources/UI", "tests/platform/toolkit/fixtures"}) {
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::filesystem::path(WS_SOURCE_DIR) / dir, ec)) {
      if (e.path().filename() != "package.json") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      json doc = json::parse(text.str(), nullptr, false);
      if (!doc.is_object() || !doc.contains("components") || !doc["components"].is_object()) continue;
      for (const auto& [name, comp] : doc["components"].items()) {
        seeds.push_back(json{{"name", "Fuzz"}, {"components", json{{name, comp}}}});
      }
    }
  }
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
  uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  auto seeds = Seeds();
  if (seeds.empty()) {
    std::fprintf(stderr, "no seed packages found under %s\n", WS_SOURCE_DIR);
    return 1;
  }
  Rng r{seed * 0x9E3779B97F4A7C15ULL + 1};
  auto start = std::chrono::steady_clock::now();
  size_t bytes = 0;
  for (long k = 0; k < runs; ++k) {
    json doc = seeds[r.Below(seeds.size())];
    for (size_t m = 1 + r.Below(3); m > 0; --m) MutateTree(doc, r);
    std::string text = doc.dump(-1, ' ', false, json::error_handler_t::replace);
    if (r.Below(3) == 0) MutateBytes(text, r);
    bytes += text.size();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("package fuzz: %ld runs from %zu seeds in %.1f s (%.0f runs/s, %.1f MB of input); "
              "%d loaded, %d objects built; no sanitizer report\n",
              runs, seeds.size(), secs, runs / secs, bytes / 1e6, gLoaded, gBuilt);
  return 0;
}

#endif
