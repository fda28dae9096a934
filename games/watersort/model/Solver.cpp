#include "games/watersort/model/Solver.h"

#include <algorithm>
#include <bit>
#include <map>
#include <queue>

#include "framework/core/Random.h"

namespace WaterSort {

namespace {

using Slots8 = std::array<uint8_t, kMaxLayer>;

uint32_t Encode(const Slots8& s) {
  return static_cast<uint32_t>(s[0]) << 24 | static_cast<uint32_t>(s[1]) << 16 | static_cast<uint32_t>(s[2]) << 8 |
         static_cast<uint32_t>(s[3]);
}

Slots8 Decode(uint32_t code) {
  return {static_cast<uint8_t>(code >> 24), static_cast<uint8_t>(code >> 16), static_cast<uint8_t>(code >> 8),
          static_cast<uint8_t>(code)};
}

bool IsComplete(const Slots8& s) { return s[0] != 0 && IsOver(s); }

// One colour, not necessarily full.
bool IsUniform(const Slots8& s) {
  uint8_t c = 0;
  for (uint8_t v : s) {
    if (v == 0) continue;
    if (c != 0 && v != c) return false;
    c = v;
  }
  return true;
}

// Colours are renumbered 1..k so a board's slots fit a byte and the bound's tables stay small.
struct Compact {
  std::vector<Slots8> bottles;
  std::vector<int32_t> perColour;  // layers of each renumbered colour, index 0 unused
  bool fits = true;
};

Compact CompactBoard(std::span<const SlotColors> board) {
  Compact c;
  // The search keeps bottle sets in 64-bit masks.
  if (board.size() > 64) {
    c.fits = false;
    return c;
  }
  std::map<int32_t, uint8_t> number;
  c.perColour.push_back(0);
  for (const SlotColors& b : board) {
    Slots8 s{};
    for (int i = 0; i < kMaxLayer; ++i) {
      if (b[i] == 0) continue;
      auto [it, added] = number.try_emplace(b[i], static_cast<uint8_t>(0));
      if (added) {
        if (number.size() > 255) {
          c.fits = false;
          return c;
        }
        it->second = static_cast<uint8_t>(number.size());
        c.perColour.push_back(0);
      }
      s[i] = it->second;
      ++c.perColour[it->second];
    }
    c.bottles.push_back(s);
  }
  return c;
}

// A bottle's share of the bound: its liquid segments and the colour at its bottom.
int32_t Segments(const Slots8& s) {
  int32_t n = 0;
  uint8_t prev = 0;
  for (uint8_t v : s) {
    if (v == 0) continue;
    if (v != prev) ++n;
    prev = v;
  }
  return n;
}

uint8_t BottomColour(const Slots8& s) {
  for (int i = kMaxLayer - 1; i >= 0; --i) {
    if (s[static_cast<size_t>(i)] != 0) return s[static_cast<size_t>(i)];
  }
  return 0;
}

// Finished bottles the goal holds of each colour (index 0 unused), and their total.
std::vector<int32_t> GoalBottles(const std::vector<int32_t>& perColour, int32_t& total) {
  std::vector<int32_t> goal(perColour.size(), 0);
  total = 0;
  for (size_t c = 1; c < perColour.size(); ++c) {
    goal[c] = perColour[c] / kMaxLayer;
    total += goal[c];
  }
  return goal;
}

// The lower bound of a whole board (see Solver::LowerBound). Leaves the bottles per bottom colour
// and the missing count behind, which a search then updates pour by pour.
int32_t WholeBound(const std::vector<Slots8>& slots, const std::vector<int32_t>& goal, int32_t goalTotal,
                   std::vector<int32_t>& bottoms, int32_t& missing) {
  bottoms.assign(goal.size(), 0);
  int32_t segments = 0;
  for (const Slots8& s : slots) {
    segments += Segments(s);
    ++bottoms[BottomColour(s)];
  }
  missing = 0;
  for (size_t c = 1; c < goal.size(); ++c) missing += std::max(0, goal[c] - bottoms[c]);
  return segments - goalTotal + missing;
}

// Boards are multisets of bottles, so their hash is a sum over the bottles: a pour updates it
// from the two bottles it changes.
uint64_t Mix(uint32_t code) { return SplitMix64(code).Next(); }

// One best-first search over canonical boards (bottle codes sorted), f = g + weight·h.
class Search {
 public:
  Search(const Compact& board, int32_t weight, int64_t maxStates, int32_t maxPours)
      : n_(board.bottles.size()), weight_(weight), maxStates_(maxStates), maxPours_(maxPours) {
    goal_ = GoalBottles(board.perColour, goalTotal_);
    std::vector<uint32_t> key(n_);
    uint64_t hash = 0;
    for (size_t i = 0; i < n_; ++i) {
      key[i] = Encode(board.bottles[i]);
      hash += Mix(key[i]);
    }
    std::sort(key.begin(), key.end());
    table_.assign(1 << 12, Slot{});
    const int32_t id = Add(key.data(), hash, -1, 0, {0, 0});
    h_[id] = static_cast<uint16_t>(Bound(board.bottles));
    open_.push({static_cast<uint32_t>(weight_ * h_[id]), 0, id});
  }

  SolveStatus Run() {
    std::vector<uint32_t> child(n_);
    std::vector<Slots8> slots(n_);
    std::vector<uint8_t> tops(n_);
    while (!open_.empty()) {
      const Open top = open_.top();
      open_.pop();
      if (closed_[top.id] || g_[top.id] != top.g) continue;
      closed_[top.id] = 1;
      ++expanded_;
      if (h_[top.id] == 0) {  // the bound is 0 exactly on won boards
        goalId_ = top.id;
        return SolveStatus::Solved;
      }
      const uint32_t* key = &keys_[static_cast<size_t>(top.id) * n_];
      // Where each colour can go: bottles with room showing it on top, and the empty ones.
      uint64_t empties = 0;
      for (size_t i = 0; i < n_; ++i) {
        slots[i] = Decode(key[i]);
        tops[i] = static_cast<uint8_t>(GetTopRun(slots[i]).color);
        if (Vacancy(slots[i]) == 0) continue;
        if (tops[i] == 0) empties |= uint64_t{1} << i;
        else byTop_[tops[i]] |= uint64_t{1} << i;
      }
      const int32_t parentH = Bound(slots);
      const uint64_t parentHash = hash_[top.id];
      const uint16_t ng = static_cast<uint16_t>(top.g + 1);
      for (size_t i = 0; i < n_; ++i) {
        if (i > 0 && key[i] == key[i - 1]) continue;  // an identical bottle was tried as source
        const Slots8& src = slots[i];
        if (tops[i] == 0) continue;
        // A finished bottle of a colour that fills just one could only move whole into an empty
        // bottle: the same board again.
        if (IsComplete(src) && goal_[tops[i]] == 1) continue;
        // Empty bottles are all alike, so one is enough; a one-colour bottle poured whole into
        // one is the same board again.
        uint64_t targets = byTop_[tops[i]] & ~(uint64_t{1} << i);
        if (!IsUniform(src)) targets |= empties & (~empties + 1);
        // The pour rule refuses every other target; ApplyPour still has the last word.
        for (; targets != 0; targets &= targets - 1) {
          const size_t j = static_cast<size_t>(std::countr_zero(targets));
          if (j > 0 && key[j] == key[j - 1] && j - 1 != i) continue;  // identical target tried
          const Slots8& dst = slots[j];
          Slots8 s2 = src, d2 = dst;
          if (ApplyPour(s2, d2) == 0) continue;
          const uint32_t cs = Encode(s2), cd = Encode(d2);
          const int32_t h = ChildBound(parentH, src, dst, s2, d2);
          if (maxPours_ > 0 && ng + h > maxPours_) continue;
          MergeChild(key, i, j, cs, cd, child.data());
          const uint64_t hash = parentHash - Mix(key[i]) - Mix(key[j]) + Mix(cs) + Mix(cd);
          const int32_t found = Find(child.data(), hash);
          if (found >= 0) {
            if (g_[found] <= ng) continue;
            // A shorter way to an expanded board matters only under a pour limit, where it can
            // bring children within the limit that the longer way cut off.
            if (closed_[found]) {
              if (maxPours_ == 0) continue;
              closed_[found] = 0;
            }
            g_[found] = ng;
            parent_[found] = top.id;
            move_[found] = {key[i], key[j]};
            open_.push({ng + static_cast<uint32_t>(weight_) * h_[found], ng, found});
            continue;
          }
          if (static_cast<int64_t>(parent_.size()) >= maxStates_) return SolveStatus::GaveUp;
          const std::pair<uint32_t, uint32_t> move{key[i], key[j]};
          const int32_t id = Add(child.data(), hash, top.id, ng, move);
          key = &keys_[static_cast<size_t>(top.id) * n_];  // the arena may have moved
          h_[id] = static_cast<uint16_t>(h);
          open_.push({ng + static_cast<uint32_t>(weight_ * h), ng, id});
        }
      }
      for (size_t i = 0; i < n_; ++i) byTop_[tops[i]] = 0;
    }
    // With a pour limit an exhausted search only shows there is no solution within it.
    return maxPours_ > 0 ? SolveStatus::GaveUp : SolveStatus::Unsolvable;
  }

  // The (source, target) codes of each pour from the start to the goal.
  std::vector<std::pair<uint32_t, uint32_t>> Path() const {
    std::vector<std::pair<uint32_t, uint32_t>> path;
    for (int32_t id = goalId_; id > 0; id = parent_[id]) path.push_back(move_[id]);
    std::reverse(path.begin(), path.end());
    return path;
  }

  int64_t Expanded() const { return expanded_; }
  int64_t Stored() const { return static_cast<int64_t>(parent_.size()); }

 private:
  struct Open {
    uint32_t f;
    uint16_t g;
    int32_t id;
  };
  // Lowest f first; among equals the deeper board, which reaches a goal sooner.
  struct Later {
    bool operator()(const Open& a, const Open& b) const { return a.f != b.f ? a.f > b.f : a.g < b.g; }
  };

  int32_t Bound(const std::vector<Slots8>& slots) { return WholeBound(slots, goal_, goalTotal_, bottoms_, missing_); }

  // The bound after one pour changed two bottles, from the parent's bound and bottoms.
  int32_t ChildBound(int32_t parentH, const Slots8& oldS, const Slots8& oldD, const Slots8& newS, const Slots8& newD) {
    const int32_t segments = Segments(newS) + Segments(newD) - Segments(oldS) - Segments(oldD);
    const int32_t missing = missing_;
    auto shift = [&](uint8_t c, int32_t by) {
      if (c == 0) return;
      missing_ -= std::max(0, goal_[c] - bottoms_[c]);
      bottoms_[c] += by;
      missing_ += std::max(0, goal_[c] - bottoms_[c]);
    };
    const uint8_t a = BottomColour(oldS), b = BottomColour(oldD), c = BottomColour(newS), d = BottomColour(newD);
    shift(a, -1);
    shift(b, -1);
    shift(c, +1);
    shift(d, +1);
    const int32_t h = parentH + segments + (missing_ - missing);
    shift(d, -1);
    shift(c, -1);
    shift(b, +1);
    shift(a, +1);
    return h;
  }

  // The parent's sorted key without bottles i and j, with the two new codes merged in.
  void MergeChild(const uint32_t* key, size_t i, size_t j, uint32_t cs, uint32_t cd, uint32_t* out) const {
    const uint32_t ins[2] = {std::min(cs, cd), std::max(cs, cd)};
    size_t p = 0, w = 0;
    for (size_t k = 0; k < n_; ++k) {
      if (k == i || k == j) continue;
      while (p < 2 && ins[p] <= key[k]) out[w++] = ins[p++];
      out[w++] = key[k];
    }
    while (p < 2) out[w++] = ins[p++];
  }

  // The table keeps a tag of each hash beside the id, so a probe rarely touches the arena.
  struct Slot {
    int32_t id = -1;
    uint32_t tag = 0;
  };
  static uint32_t Tag(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }

  int32_t Find(const uint32_t* key, uint64_t hash) const {
    const size_t mask = table_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const Slot& e = table_[slot];
      if (e.id < 0) return -1;
      if (e.tag == Tag(hash) && std::equal(key, key + n_, &keys_[static_cast<size_t>(e.id) * n_])) return e.id;
    }
  }

  int32_t Add(const uint32_t* key, uint64_t hash, int32_t parent, uint16_t g, std::pair<uint32_t, uint32_t> move) {
    const int32_t id = static_cast<int32_t>(parent_.size());
    keys_.insert(keys_.end(), key, key + n_);
    hash_.push_back(hash);
    parent_.push_back(parent);
    g_.push_back(g);
    h_.push_back(0);
    move_.push_back(move);
    closed_.push_back(0);
    if (parent_.size() * 2 > table_.size()) {
      Grow();
    } else {
      Insert(id);
    }
    return id;
  }

  void Insert(int32_t id) {
    const size_t mask = table_.size() - 1;
    size_t slot = hash_[id] & mask;
    while (table_[slot].id >= 0) slot = (slot + 1) & mask;
    table_[slot] = {id, Tag(hash_[id])};
  }

  void Grow() {
    table_.assign(table_.size() * 2, Slot{});
    for (int32_t id = 0; id < static_cast<int32_t>(parent_.size()); ++id) Insert(id);
  }

  size_t n_;
  int32_t weight_;
  int64_t maxStates_;
  int32_t maxPours_;
  std::vector<int32_t> goal_;     // finished bottles each colour fills
  int32_t goalTotal_ = 0;
  std::vector<int32_t> bottoms_;  // bottles with each colour at the bottom (parent board)
  int32_t missing_ = 0;
  std::array<uint64_t, 256> byTop_{};  // bottles with room, by the colour on top (while expanding)
  std::vector<uint32_t> keys_;
  std::vector<uint64_t> hash_;
  std::vector<int32_t> parent_;
  std::vector<uint16_t> g_;
  std::vector<uint16_t> h_;
  std::vector<std::pair<uint32_t, uint32_t>> move_;
  std::vector<uint8_t> closed_;
  std::vector<Slot> table_;
  std::priority_queue<Open, std::vector<Open>, Later> open_;
  int32_t goalId_ = 0;
  int64_t expanded_ = 0;
};

// Turns the code path back into bottle indices by replaying it on the real board.
std::vector<PourStep> ToSteps(const Compact& board, const std::vector<std::pair<uint32_t, uint32_t>>& path) {
  std::vector<Slots8> s = board.bottles;
  std::vector<PourStep> steps;
  steps.reserve(path.size());
  for (const auto& [srcCode, dstCode] : path) {
    int32_t from = -1, to = -1;
    for (size_t i = 0; i < s.size() && from < 0; ++i) {
      if (Encode(s[i]) == srcCode) from = static_cast<int32_t>(i);
    }
    for (size_t j = 0; j < s.size() && to < 0; ++j) {
      if (static_cast<int32_t>(j) != from && Encode(s[j]) == dstCode) to = static_cast<int32_t>(j);
    }
    if (from < 0 || to < 0) break;  // cannot happen: every code on the path is on the board
    ApplyPour(s[static_cast<size_t>(from)], s[static_cast<size_t>(to)]);
    steps.push_back({from, to});
  }
  return steps;
}

}  // namespace

bool Solver::IsWellFormed(std::span<const SlotColors> board) {
  for (const SlotColors& b : board) {
    bool liquid = false;
    for (int32_t v : b) {
      if (v != 0) liquid = true;
      else if (liquid) return false;
    }
  }
  return true;
}

int32_t Solver::LowerBound(std::span<const SlotColors> board) {
  const Compact c = CompactBoard(board);
  if (!c.fits) return 0;
  int32_t goalTotal = 0, missing = 0;
  const std::vector<int32_t> goal = GoalBottles(c.perColour, goalTotal);
  std::vector<int32_t> bottoms;
  return WholeBound(c.bottles, goal, goalTotal, bottoms, missing);
}

bool Solver::Verify(std::span<const SlotColors> board, std::span<const PourStep> pours) {
  std::vector<SlotColors> s(board.begin(), board.end());
  const int32_t n = static_cast<int32_t>(s.size());
  for (const PourStep& p : pours) {
    if (p.from < 0 || p.from >= n || p.to < 0 || p.to >= n || p.from == p.to) return false;
    if (ApplyPour(s[static_cast<size_t>(p.from)], s[static_cast<size_t>(p.to)]) == 0) return false;
  }
  return std::all_of(s.begin(), s.end(), [](const SlotColors& b) { return IsOver(b); });
}

SolveResult Solver::Solve(std::span<const SlotColors> board, const SolverOptions& options) {
  SolveResult result;
  const Compact c = CompactBoard(board);
  if (!c.fits) return result;
  // Every finished bottle holds four layers of one colour, so each colour must come in fours.
  for (size_t k = 1; k < c.perColour.size(); ++k) {
    if (c.perColour[k] % kMaxLayer != 0) {
      result.status = SolveStatus::Unsolvable;
      return result;
    }
  }
  std::vector<int32_t> weights{std::max(options.weight, 1)};
  if (options.fallback) {
    for (int32_t w : {3, 12}) {
      if (w > weights.back()) weights.push_back(w);
    }
  }
  for (int32_t w : weights) {
    Search search(c, w, options.maxStates, options.maxPours);
    const SolveStatus status = search.Run();
    result.expanded += search.Expanded();
    result.stored = std::max(result.stored, search.Stored());
    if (status == SolveStatus::GaveUp) continue;
    result.status = status;
    if (status == SolveStatus::Solved) {
      result.pours = ToSteps(c, search.Path());
      result.optimal = w == 1 && IsWellFormed(board);
    }
    return result;
  }
  return result;
}

}  // namespace WaterSort
