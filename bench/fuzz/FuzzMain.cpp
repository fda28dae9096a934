// A deterministic stand-in for libFuzzer where clang's is not used: the seed inputs run once,
// then a fixed number of mutants made by a seeded generator (no coverage feedback). It takes
// libFuzzer's own arguments, so a run script drives both the same way:
//   target [-runs=N] [-seed=S] [-max_len=L] CORPUS_DIR_OR_FILE...
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/fuzz/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

// Drives the linked target through libFuzzer's two entry points: main initializes it once, loads
// the seed files, replays them unchanged, then feeds it mutants one by one. Mutants come from the
// seeds and from a bounded pool of earlier mutants, and one generator makes all the random
// choices. Files are read as raw bytes; one that cannot be opened yields an empty string, which
// still counts as a seed.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Pieces that parsers treat specially: separators, markup, numbers at the edges of int32.
const std::array<std::string, 24> kTokens = {
    "\t", "\n", "\r\n", " = ", "|", ",", "{", "}", "[", "]", "\"", "\\u0000", "{0}", "{1}", "[color=#ff0000]",
    "[/color]", "plovane", "-1", "0", "2147483647", "2147483648", "-2147483649", "99999999999999999999", "1e400"};

// Each draw advances the same generator, so adding, removing or reordering draws changes every
// later mutant for a given seed.
class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  // Zero is answered without a draw, which avoids a modulo by zero.
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }

  // Applies one to eight random edits in place. The pool must not be empty, since it is indexed
  // without a check. The length limit is applied only after the last edit, so the string may
  // exceed it in between.
  void Mutate(std::string& s, const std::vector<std::string>& pool, size_t maxLen) {
    int steps = 1 + static_cast<int>(Below(8));
    for (int i = 0; i < steps; ++i) {
      // The range includes s.size(), so an insertion can also append, and an empty string can grow
      // again.
      size_t at = Below(s.size() + 1);
      switch (Below(9)) {
        case 0:
          if (!s.empty()) s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
          break;
        case 1:
          if (!s.empty()) s[Below(s.size())] = static_cast<char>(rng_());
          break;
        case 2: s.insert(at, 1 + Below(4), static_cast<char>(rng_())); break;
        case 3:
          if (!s.empty()) s.erase(Below(s.size()), 1 + Below(std::min<size_t>(s.size(), 64)));
          break;
        case 4:
          if (!s.empty()) {
            size_t from = Below(s.size());
            // substr makes a copy first, so inserting a piece of s into itself is well defined.
            s.insert(at, s.substr(from, 1 + Below(64)));
          }
          break;
        case 5: {
          const std::string& other = pool[Below(pool.size())];
          if (!other.empty()) s.insert(at, other.substr(Below(other.size()), 1 + Below(256)));
          break;
        }
        case 6: s.insert(at, kTokens[Below(kTokens.size())]); break;
        case 7: {
          // Replace a run of digits with an edge number.
          auto digit = std::find_if(s.begin() + static_cast<std::ptrdiff_t>(std::min(at, s.size())), s.end(),
                                    [](char c) { return c >= '0' && c <= '9'; });
          if (digit == s.end()) break;
          auto end = std::find_if(digit, s.end(), [](char c) { return c < '0' || c > '9'; });
          // Indexes 17 to 23 are the seven numbers that end kTokens; keep them last when adding
          // tokens. With "12,345" and at = 1, the run "2" is replaced, and the token "0" gives
          // "10,345".
          s.replace(digit, end, kTokens[17 + Below(7)]);
          break;
        }
        default: s.resize(Below(s.size() + 1)); break;
      }
    }
    if (s.size() > maxLen) s.resize(maxLen);
  }

 private:
  std::mt19937_64 rng_;
};

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  long long runs = 10000;
  uint64_t seed = 1;
  size_t maxLen = 4096;
  std::vector<std::string> seeds;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The known options must be tested before the bare "-" below, which swallows the rest. A value
    // that is not a number reads as 0: no mutants for runs, empty mutants for max_len.
    if (a.rfind("-runs=", 0) == 0) {
      runs = std::atoll(a.c_str() + 6);
    } else if (a.rfind("-seed=", 0) == 0) {
      seed = std::strtoull(a.c_str() + 6, nullptr, 10);
    } else if (a.rfind("-max_len=", 0) == 0) {
      maxLen = std::strtoull(a.c_str() + 9, nullptr, 10);
    } else if (a.rfind("-", 0) == 0) {
      // Other libFuzzer options mean nothing here.
    } else if (fs::is_directory(a)) {
      std::vector<fs::path> files;
      for (const auto& e : fs::directory_iterator(a)) {
        if (e.is_regular_file()) files.push_back(e.path());
      }
      // Directory iteration has no specified order, and seeds are picked by index, so sorting
      // keeps a run repeatable.
      std::sort(files.begin(), files.end());
      for (const auto& f : files) seeds.push_back(Read(f));
    } else if (fs::is_regular_file(a)) {
      seeds.push_back(Read(a));
    }
  }
  // One empty input keeps the pool non-empty, as Mutate and the picks below require.
  if (seeds.empty()) seeds.emplace_back();
  Mutator m(seed);
  std::vector<std::string> recent = seeds;  // mutants build on seeds and on earlier mutants
  size_t largest = 0;
  auto start = std::chrono::steady_clock::now();
  long long done = 0;
  // Seeds run at full length, as maxLen limits only mutants.
  for (const auto& s : seeds) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    largest = std::max(largest, s.size());
    ++done;
  }
  for (long long i = 0; i < runs; ++i) {
    // Seven picks in ten start from a seed, the others from recent, so edits can pile up over
    // generations.
    std::string input = m.Below(10) < 7 ? seeds[m.Below(seeds.size())] : recent[m.Below(recent.size())];
    m.Mutate(input, seeds, maxLen);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    largest = std::max(largest, input.size());
    // The pool grows to 256 entries, then a random one is overwritten. With more seeds than that,
    // it stays at its starting size.
    if (recent.size() < 256) {
      recent.push_back(std::move(input));
    } else {
      recent[m.Below(recent.size())] = std::move(input);
    }
    ++done;
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("Done %lld runs in %.1f s (%.0f exec/s): %zu seeds and %lld mutants, inputs up to %zu bytes, seed %llu\n",
              done, secs, secs > 0 ? static_cast<double>(done) / secs : 0.0, seeds.size(), runs, largest,
              static_cast<unsigned long long>(seed));
  return 0;
}
