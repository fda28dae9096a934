/*
 * Saves the desk as JSON and rebuilds it from there. Encode writes two parallel lists, cell keys
 * and packed values, and Decode checks them entry by entry, dropping bad ones and noting why.
 * LoadHistory then either fills the desk or starts a new game, and both saving and loading stand
 * aside during the first tutorial.
 */
#include "games/dice/model/DiceHistory.h"

#include <array>

#include <nlohmann/json.hpp>

#include "framework/store/PlayerPrefsMgr.h"
#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/GameCenter.h"
#include "games/dice/model/StaticTool.h"
#include "platform/engine/Log.h"

namespace Dice {

namespace {
// Packs value and mark into one number: value 3 with mark 2 is stored as 20003, and % and / by
// 10000 give back 3 and 2.
constexpr int32_t kMarkFactor = 10000;
constexpr int32_t kLastMark = static_cast<int32_t>(SUPER_DICE::DAILY);

void Note(std::string& problems, const char* what) {
  if (problems.find(what) != std::string::npos) return;
  if (!problems.empty()) problems += ", ";
  problems += what;
}
}  // namespace

std::string DiceHistory::Encode() {
  nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
  DiceDataMgr::Datas.ForEach([&](const Die& d) {
    if (!IsFace(d.ID)) return;
    keys.push_back(d.Key);
    values.push_back(d.ID + kMarkFactor * d.SUPER_TYPE);
  });
  return nlohmann::json{{"keys", std::move(keys)}, {"values", std::move(values)}}.dump();
}

DiceHistory::Decoded DiceHistory::Decode(std::string_view text) {
  Decoded out;
  // With exceptions off, broken text yields a discarded value, which is no object and so fails the
  // next test.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("keys") || !j.contains("values") || !j["keys"].is_array() ||
      !j["values"].is_array()) {
    out.problems = "not a record of keys and values";
    return out;
  }
  out.readable = true;
  const auto& keys = j["keys"];
  const auto& values = j["values"];
  if (keys.size() != values.size()) {
    Note(out.problems, "lists of different lengths");
    out.dropped += static_cast<int32_t>(keys.size() > values.size() ? keys.size() - values.size()
                                                                    : values.size() - keys.size());
  }
  std::array<bool, kCells> seen{};
  size_t n = std::min(keys.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    const auto& k = keys[i];
    const auto& v = values[i];
    if (!k.is_number_integer() || !v.is_number_integer()) {
      Note(out.problems, "entries that are no integers");
      ++out.dropped;
      continue;
    }
    int64_t key = k.get<int64_t>(), stored = v.get<int64_t>();
    // The range is tested on 64 bits before narrowing; cast first, 4294967296 would turn into key
    // 0.
    if (key < 0 || key > 404 || !InDesk(static_cast<int32_t>(key))) {
      Note(out.problems, "keys outside the desk");
      ++out.dropped;
      continue;
    }
    auto cell = static_cast<int32_t>(key);
    const size_t slot = Slot(cell);
    if (seen[slot]) {
      Note(out.problems, "repeated keys");
      ++out.dropped;
      continue;
    }
    int64_t value = stored % kMarkFactor, mark = stored / kMarkFactor;
    // The sign needs its own test, since -10000 would give mark -1, which passes the upper limit.
    if (stored < 0 || value < kMinFace || value > kGem || mark > kLastMark) {
      Note(out.problems, "values or marks that do not exist");
      ++out.dropped;
      continue;
    }
    // Marked only after all checks, so a bad entry does not block a later good one for the same
    // cell.
    seen[slot] = true;
    out.entries.push_back({cell, static_cast<int32_t>(value), static_cast<int32_t>(mark)});
  }
  return out;
}

void DiceHistory::Save() {
  if (StaticTool::IsGuideA()) return;
  PlayerPrefsMgr::SetString(kKey, Encode());
}

void DiceHistory::Clear() { PlayerPrefsMgr::SetString(kKey, ""); }

DiceHistory::Restore DiceHistory::LoadHistory() {
  if (StaticTool::IsGuideA()) return Restore::Tutorial;
  std::string text = PlayerPrefsMgr::GetString(kKey);
  Decoded d;
  if (!text.empty()) d = Decode(text);
  if (!text.empty() && (!d.readable || d.dropped > 0)) {
    engine::log::Warn("dice: saved board {}: {}; {} of its entries kept", text.size() > 200 ? text.substr(0, 200) + "…" : text,
                      d.problems, d.entries.size());
  }
  const auto n = d.entries.size();
  // No dice left, or every cell filled with no room for a drop, both mean a new game. An empty
  // save ends here too, without the warning.
  if (n == 0 || n == static_cast<size_t>(kCells)) {
    // A desk still in memory belongs to no saved game any more.
    DiceDataMgr::Datas.Clear();
    Clear();
    GameCenter::ResetData();
    return Restore::NewGame;
  }
  for (const Entry& e : d.entries) {
    // Place rather than Insert, so restored dice do not score again. A die already on the desk
    // keeps its cell.
    if (DiceDataMgr::InDeskA(e.key)) DiceDataMgr::Place(e.key, e.value, e.mark);
  }
  return Restore::Restored;
}

}  // namespace Dice
