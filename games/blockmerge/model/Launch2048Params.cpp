/*
 * Keeps the game's numbers in step with the key-value store: the constructor reads and checks
 * them, and the methods that change a stored number write it straight back. Bad stored values are
 * logged and replaced by defaults. A merge enters through AddScore, which hands the new total to
 * SetScore, where both bests and the leaderboard report follow. The static thresholds are not
 * stored and are shared with the block generator.
 */
#include "games/blockmerge/model/Launch2048Params.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "framework/app/TimeUtils.h"
#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/blockmerge/model/LaunchBox.h"
#include "platform/engine/Log.h"

namespace LaunchDrop2048 {

namespace {

// A stored number text; empty reads as 0 without a word, anything else that is no number logs.
BigData ReadBig(const char* key) {
  std::string text = PlayerPrefsMgr::GetString(key);
  if (text.empty()) return BigData();
  if (auto v = BigData::Parse(text)) return *v;
  engine::log::Warn("Block Merge: stored {} \"{}\" is not a number it can hold; read as 0", key, text);
  return BigData();
}

int32_t ReadCount(const char* key) {
  int32_t v = PlayerPrefsMgr::GetInt(key, 0);
  if (v >= 0) return v;
  engine::log::Warn("Block Merge: stored {} is {}, below 0; read as 0", key, v);
  return 0;
}

int32_t ReadFlag(const char* key) {
  int32_t v = PlayerPrefsMgr::GetInt(key, 0);
  if (v == 0 || v == 1) return v;
  engine::log::Warn("Block Merge: stored {} is {}, not 0 or 1; read as 0", key, v);
  return 0;
}

// Today's best, used only when it was stored today ("score:date key").
BigData ReadToday() {
  std::string text = PlayerPrefsMgr::GetString(Launch2048Params::kToDayKey);
  if (text.empty()) return BigData();
  size_t colon = text.find(':');
  std::optional<BigData> score = colon == std::string::npos ? std::nullopt : BigData::Parse(text.substr(0, colon));
  int32_t day = 0;
  bool dayOk = false;
  if (score) {
    // The number must fill the whole rest of the text: "4096:" and "4096:12x" are both refused
    // with the warning, as is a date too large for int32.
    std::string_view d(text.data() + colon + 1, text.size() - colon - 1);
    auto r = std::from_chars(d.data(), d.data() + d.size(), day);
    dayOk = r.ec == std::errc() && r.ptr == d.data() + d.size() && !d.empty();
  }
  if (!dayOk) {
    engine::log::Warn("Block Merge: stored today's best \"{}\" is not a score and a date; read as 0", text);
    return BigData();
  }
  // A day of the year alone (older saves) names no year, so it is never taken for today.
  return day == TimeUtils::DayKey() ? *score : BigData();
}

std::map<BigData, int32_t> ReadLog() {
  std::map<BigData, int32_t> log;
  std::string text = PlayerPrefsMgr::GetString(Launch2048Params::kLogKey);
  if (text.empty()) return log;
  // With exceptions off, broken JSON comes back as a discarded value, which is no object and so
  // fails the next check.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("keys") || !j.contains("values") || !j["keys"].is_array() ||
      !j["values"].is_array() || j["keys"].size() != j["values"].size()) {
    engine::log::Warn("Block Merge: the stored merge log is no keys and values lists of one length; it starts empty");
    return log;
  }
  size_t dropped = 0;
  for (size_t i = 0; i < j["keys"].size(); ++i) {
    const auto& k = j["keys"][i];
    const auto& v = j["values"][i];
    std::optional<BigData> value = k.is_string() ? BigData::Parse(k.get<std::string>()) : std::nullopt;
    // The integer test comes before get, which would throw on a text entry. An unsigned number
    // past int64 turns negative in get and is dropped too.
    if (!value || !LaunchBox::ValidValue(*value) || !v.is_number_integer() || v.get<int64_t>() < 0 ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      ++dropped;
      continue;
    }
    log[*value] += static_cast<int32_t>(v.get<int64_t>());
  }
  if (dropped) engine::log::Warn("Block Merge: {} entries of the stored merge log are no block value and count; dropped", dropped);
  return log;
}

}  // namespace

Launch2048Params::Launch2048Params(std::string leaderboardId) : leaderboardId_(std::move(leaderboardId)) {
  // Both bests are read before SetScore runs because it compares with them: with MaxScore still 0,
  // a saved score of 500 would overwrite a stored best of 9000. When today's best reads as 0, the
  // running game's saved score becomes today's best at once.
  ToDayMaxScore = ReadToday();
  MaxScore = ReadBig(kMaxScoreKey);
  SetScore(ReadBig(kScoreKey));
  over_ = ReadFlag(kLastOverKey);
  SwitchCount = ReadCount(kSwitchKey);
  BomCount = ReadCount(kBomKey);
  BackCount = ReadCount(kBackKey);
  ContinueCount = ReadCount(kContinueKey);
  UseSwitchCount = ReadCount(kUseSwitchKey);
  UseBomCount = ReadCount(kUseBomKey);
  LogBox = ReadLog();
}

std::string Launch2048Params::TodayText(const BigData& score, int32_t dayKey) {
  return score.ToLongNum(false) + ":" + std::to_string(dayKey);
}

void Launch2048Params::SetScore(const BigData& v) {
  score_ = v;
  PlayerPrefsMgr::SetString(kScoreKey, v.ToLongNum(false));
  if (v > MaxScore) {
    MaxScore = v;
    PlayerPrefsMgr::SetString(kMaxScoreKey, v.ToLongNum(false));
    // The service takes a 64-bit score; a larger best is reported as the largest it can take.
    int64_t n = v.ToNum();
    // A zero from ToNum for a nonzero score is taken to mean that the score does not fit.
    if (n == 0 && v != 0) n = std::numeric_limits<int64_t>::max();
    Msg::Send(MsgID::ReportScore, std::string_view(leaderboardId_), n);
  }
  if (v > ToDayMaxScore) {
    ToDayMaxScore = v;
    PlayerPrefsMgr::SetString(kToDayKey, TodayText(v, TimeUtils::DayKey()));
  }
}

void Launch2048Params::AddScore(const BigData& v) {
  if (auto sum = score_.CheckedAdd(v)) {
    SetScore(*sum);
  } else {
    engine::log::Warn("Block Merge: the score {} cannot grow by {}; it stays", score_.ToLongNum(false), v.ToLongNum(false));
  }
  // The merge is counted even when the score could not grow. A value not yet in the log starts at
  // 0, and a full count stays at its maximum instead of overflowing.
  int32_t& n = LogBox[v];
  if (n < std::numeric_limits<int32_t>::max()) ++n;
  SaveLog();
}

// Writes two parallel lists, smallest value first: 64 made three times and 128 once give keys
// "64", "128" and values 3, 1. Keys are text because ReadLog drops an entry whose key is not a
// string.
void Launch2048Params::SaveLog() const {
  nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
  for (const auto& [value, count] : LogBox) {
    keys.push_back(value.ToLongNum(false));
    values.push_back(count);
  }
  PlayerPrefsMgr::SetString(kLogKey, nlohmann::json{{"keys", keys}, {"values", values}}.dump());
}

void Launch2048Params::SetLastOver(int32_t v) {
  over_ = v;
  PlayerPrefsMgr::SetInt(kLastOverKey, v);
}

// BomCount belongs to the running game and is cleared by Reset; UseBomCount outlives it and sets
// the price, so the first bomb costs 0 and later ones 100.
void Launch2048Params::CountBom() {
  ++BomCount;
  ++UseBomCount;
  PlayerPrefsMgr::SetInt(kBomKey, BomCount);
  PlayerPrefsMgr::SetInt(kUseBomKey, UseBomCount);
}

void Launch2048Params::CountSwitch() {
  ++SwitchCount;
  ++UseSwitchCount;
  PlayerPrefsMgr::SetInt(kSwitchKey, SwitchCount);
  PlayerPrefsMgr::SetInt(kUseSwitchKey, UseSwitchCount);
}

void Launch2048Params::CountBack() {
  ++BackCount;
  PlayerPrefsMgr::SetInt(kBackKey, BackCount);
}

int32_t Launch2048Params::AddContinue() {
  ++ContinueCount;
  PlayerPrefsMgr::SetInt(kContinueKey, ContinueCount);
  return ContinueCount;
}

// The map is ordered, so its last key is the largest. Reset leaves the log alone, so the answer
// spans games.
BigData Launch2048Params::MaxLogBox() const { return LogBox.empty() ? BigData() : LogBox.rbegin()->first; }

void Launch2048Params::Reset() {
  SetLastOver(0);
  SetScore(BigData());
  PerScore = MaxScore;
  // This must run before FirstScore returns to 256. A game that reached 8192 leaves PerMaxScore at
  // 8192; one that got no further than 2048 leaves the earlier reference in place.
  if (FirstScore > BigData(2048)) PerMaxScore = FirstScore;
  FirstScore = BigData(256);
  DoubleScore = BigData(256);
  BomCount = SwitchCount = BackCount = ContinueCount = 0;
  PlayerPrefsMgr::SetInt(kBomKey, 0);
  PlayerPrefsMgr::SetInt(kSwitchKey, 0);
  PlayerPrefsMgr::SetInt(kBackKey, 0);
  PlayerPrefsMgr::SetInt(kContinueKey, 0);
  RandomBoxCoin::ResetNum();
}

}  // namespace LaunchDrop2048
