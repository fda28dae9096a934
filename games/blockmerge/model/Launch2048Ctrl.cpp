/*
 * Runs the board of a Block Merge game: shots, gravity, merges, tools and the stored text. A shot
 * or a tool changes cells and sets Status to STOP, at once or after a delay. OnUpdate then makes
 * one gravity or merge pass per tick, and waits while StepGroup still holds recorded steps. When
 * neither pass finds work, Settled returns to NORMAL, saves, and checks the still board. Blocks
 * rise toward y = 0 and shots enter from the MaxY end. Center marks blocks changed since the last
 * rest, and merges start from these.
 */
#include "games/blockmerge/model/Launch2048Ctrl.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "framework/bus/Msg.h"
#include "framework/pools/PoolsMgr.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "games/blockmerge/model/Launch2048Params.h"
#include "platform/engine/Log.h"

namespace LaunchDrop2048 {

namespace {

constexpr const char* kBoomClip = "2048-炸弹爆炸";
// Delays for the bomb tools, in milliseconds from the removal: the sound comes 300 ms before
// settling starts.
constexpr int32_t kBoomSoundMs = 1200;
constexpr int32_t kSettleMs = 1500;
constexpr int32_t kCells = Launch2048Ctrl::MaxX * Launch2048Ctrl::MaxY;

// Cells are numbered column by column. SaveText and LoadText use the same order, so changing it
// would misread boards already stored.
size_t Index(int32_t x, int32_t y) { return static_cast<size_t>(x * Launch2048Ctrl::MaxY + y); }

// One stored cell: "0", or the value's digits, "_" and the coins.
bool ReadCell(const std::string& text, std::optional<LaunchBox>& out) {
  if (text == "0") {
    out.reset();
    return true;
  }
  // Exactly one separator is allowed: "64_5" splits at 2 into the value 64 and 5 coins, while "64"
  // and "64_5_1" are refused.
  size_t sep = text.find('_');
  if (sep == std::string::npos || text.find('_', sep + 1) != std::string::npos) return false;
  auto value = BigData::Parse(std::string_view(text).substr(0, sep));
  if (!value || !LaunchBox::ValidValue(*value)) return false;
  std::string_view coins = std::string_view(text).substr(sep + 1);
  int32_t n = -1;
  auto r = std::from_chars(coins.data(), coins.data() + coins.size(), n);
  // from_chars stops at the first character it cannot use, so the end pointer must be checked too:
  // "64_5x" would otherwise pass as 5 coins.
  if (coins.empty() || r.ec != std::errc() || r.ptr != coins.data() + coins.size()) return false;
  if (n < 0 || n > LaunchBox::kMaxCoins) return false;
  out.emplace(*value);
  out->CoinNum = n;
  return true;
}

}  // namespace

Launch2048Ctrl::Launch2048Ctrl() {
  StepGroup.reserve(16);
  LastVec2.reserve(kCells);
  Vec2.reserve(kCells);
  min15_.reserve(kCells);
  MaxSortData.reserve(3);
  timers_.reserve(4);
}

// The pool owns the step groups, so those still queued are handed back rather than deleted.
Launch2048Ctrl::~Launch2048Ctrl() { DropSteps(); }

// Null means either an empty cell or one outside the board, so neighbour lookups need no bounds
// test. The pointer refers into boxs_ and follows the cell, not the block, when blocks move.
LaunchBox* Launch2048Ctrl::At(int32_t x, int32_t y) {
  if (!Inside(x, y)) return nullptr;
  auto& c = boxs_[Index(x, y)];
  return c ? &*c : nullptr;
}

const LaunchBox* Launch2048Ctrl::At(int32_t x, int32_t y) const {
  if (!Inside(x, y)) return nullptr;
  const auto& c = boxs_[Index(x, y)];
  return c ? &*c : nullptr;
}

void Launch2048Ctrl::Put(int32_t x, int32_t y, const std::optional<LaunchBox>& box) {
  if (Inside(x, y)) boxs_[Index(x, y)] = box;
}

int32_t Launch2048Ctrl::GetNum() const {
  int32_t n = 0;
  for (const auto& c : boxs_) n += c.has_value();
  return n;
}

LaunchStepGroup* Launch2048Ctrl::NewGroup() {
  LaunchStepGroup* g = LaunchStepGroup::Get();
  StepGroup.push_back(g);
  return g;
}

void Launch2048Ctrl::DropSteps() {
  for (LaunchStepGroup* g : StepGroup) PoolsMgr::Reset(g);
  StepGroup.clear();
}

void Launch2048Ctrl::After(int32_t ms, std::function<void()> action) { timers_.push_back({ms, std::move(action)}); }

// ---------------------------------------------------------------- the tick

void Launch2048Ctrl::OnUpdate(int32_t tick) {
  // Every timer is lowered before any action runs, so a timer added by an action keeps its full
  // delay until the next tick.
  for (auto& t : timers_) t.ms -= tick;
  for (size_t i = 0; i < timers_.size();) {
    if (timers_[i].ms > 0) {
      ++i;
      continue;
    }
    // The action is moved out and its entry erased before the call, because an action may add
    // timers or clear the list through Reset. The index stays put, as the next entry has slid into
    // this place.
    auto action = std::move(timers_[i].action);
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
    if (action) action();
  }

  if (Status == LaunchCtrlStatus::NORMAL) {
    // Center is cleared only here, on a tick that starts at rest, so the checks in Settled can
    // still see which blocks the last shot changed.
    for (auto& c : boxs_) {
      if (c) c->Center = false;
    }
    Msg::Send(MsgID::OpenCanTouch);
  } else if (StepGroup.empty()) {
    // Gravity goes first, and merges are looked for only once nothing moves, so a merge never
    // works across a gap.
    if (!CheckMove() && !CheckMix()) Settled();
  }
  DrawNext();
}

void Launch2048Ctrl::DrawNext() {
  if (CtrlBox) return;
  CtrlBox.emplace();
  CtrlBox->CoinNum = RandomBoxCoin::Random();
  CtrlBox->Create = true;
}

void Launch2048Ctrl::Settled() {
  // Set before the checks below, since GetMinLv may put Status back to STOP. The gap it leaves is
  // then closed and the board settles, and is saved, once more.
  Status = LaunchCtrlStatus::NORMAL;
  if (MixNum > 3) Msg::Send(MsgID::LaunchMixStar);
  Msg::Send(MsgID::LaunchGood, MixNum);
  MixNum = 0;
  SaveData();
  GetMinLv(LaunchBox::BaseData);
  // At most one of the two offers is sent per settling; a new largest block takes precedence.
  if (!CheckMaxBox()) CheckDoubleBox();
  // The stuck test needs the block that will be shot. A shot's settling has drawn it on its first
  // tick; a board resumed from the store settles before any is drawn, so it is drawn here, where
  // the end of this tick would draw it: a full board whose next block fits is not stuck.
  DrawNext();
  if (CheckFill()) Msg::Send(MsgID::LaunchContinue);
  // Tips go out when four or fewer cells are free: 26 blocks on the 30 cells bring them, 25
  // withdraw them.
  if (kCells - GetNum() > 4) {
    Msg::Send(MsgID::LaunchGuideUnTips);
  } else {
    Msg::Send(MsgID::LaunchGuideTips);
  }
}

// ---------------------------------------------------------------- shooting

bool Launch2048Ctrl::Launch(int32_t column) {
  if (!CtrlBox || Status == LaunchCtrlStatus::STOP) return false;
  if (column < 0 || column >= MaxX) {
    engine::log::Warn("Block Merge: a shot into column {}, which is no column; refused", column);
    return false;
  }
  int32_t r = -1;
  for (int32_t y = MaxY - 1; y >= 0; --y) {
    if (At(column, y)) {
      r = y;
      break;
    }
  }
  if (r == MaxY - 1 && !CtrlBox->CanMix(At(column, r))) return false;
  Status = LaunchCtrlStatus::STOP;
  LaunchStepGroup* group = NewGroup();
  if (r + 1 < MaxY) {
    auto& cell = boxs_[Index(column, r + 1)];
    cell = *CtrlBox;
    cell->Center = true;
    const LaunchBox* above = At(column, r);
    bool nextEquip = above && above->Score == cell->Score;
    // The move starts at row MaxY, one past the board, where the shooter's block comes in.
    group->Add(MoveStep{true, column, MaxY, column, r + 1, cell->Score, nextEquip});
    lastShot_ = Cell{column, r + 1};
  } else {
    // With no free cell to land in, the shot merges straight into the end block. No cell holds the
    // shot afterwards, so it cannot be taken back.
    LaunchBox* bottom = At(column, r);
    BigData start = CtrlBox->Score;
    bottom->ToDouble();
    bottom->Center = true;
    bottom->CoinNum = 0;
    group->Add(MixStep{column, r, LaunchMixDir::DOWN, start, bottom->Score});
    CountMix();
    Msg::Send(MsgID::LaunchAddScore, bottom->Score);
    lastShot_.reset();
  }
  CtrlBox.reset();
  return true;
}

// ---------------------------------------------------------------- gravity and merges

bool Launch2048Ctrl::CheckMove() {
  LaunchStepGroup* group = nullptr;
  for (int32_t x = 0; x < MaxX; ++x) {
    for (int32_t y = 1; y < MaxY; ++y) {
      if (!At(x, y) || At(x, y - 1)) continue;
      int32_t ny = y - 1;
      while (ny - 1 >= 0 && !At(x, ny - 1)) --ny;
      auto& to = boxs_[Index(x, ny)];
      to = std::move(boxs_[Index(x, y)]);
      // A moved-from std::optional still counts as holding a value, so the old cell must be
      // emptied explicitly.
      boxs_[Index(x, y)].reset();
      to->Center = true;
      // The remembered merge cell follows its block to the new row.
      if (auto it = std::find(LastVec2.begin(), LastVec2.end(), Cell{x, y}); it != LastVec2.end()) {
        LastVec2.erase(it);
        LastVec2.push_back({x, ny});
      }
      // A shot that has shifted is no longer where it landed, so Back must not accept it.
      if (lastShot_ && *lastShot_ == Cell{x, y}) lastShot_.reset();
      const LaunchBox* above = At(x, ny - 1);
      bool nextEquip = above && above->Score == to->Score;
      if (!group) group = NewGroup();
      group->Add(MoveStep{false, x, y, x, ny, to->Score, nextEquip});
    }
  }
  return group != nullptr;
}

int32_t Launch2048Ctrl::GetMixNum(int32_t x, int32_t y) const {
  const LaunchBox* b = At(x, y);
  if (!b) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < 4; ++i) n += b->CanMix(At(x + Box2048::OffSetX[i], y + Box2048::OffSetY[i]));
  return n;
}

// Called once per absorbed block, so a merge of three partners adds 3. The combo message starts
// with the fourth merge since the last rest.
void Launch2048Ctrl::CountMix() {
  ++MixNum;
  if (MixNum > 3) Msg::Send(MsgID::LaunchCombNum, MixNum);
}

void Launch2048Ctrl::AddVec2(Cell c) {
  if (std::find(Vec2.begin(), Vec2.end(), c) == Vec2.end()) Vec2.push_back(c);
}

// Makes one merge pass over the changed blocks and tells whether any merged. LastVec2 is replaced
// only by a pass that merged, so it keeps the latest merge cells through idle passes.
bool Launch2048Ctrl::CheckMix() {
  for (auto& c : boxs_) {
    if (c) c->Mixed = false;
  }
  Vec2.clear();
  bool any = false;
  for (int32_t x = 0; x < MaxX; ++x) {
    for (int32_t y = 0; y < MaxY; ++y) {
      const LaunchBox* b = At(x, y);
      // The |= form calls CheckSingleMix even after an earlier merge; a short-circuiting || would
      // skip the remaining blocks.
      if (b && b->Center) any |= CheckSingleMix(x, y);
    }
  }
  if (any) {
    LastVec2 = Vec2;
    lastShot_.reset();
  }
  return any;
}

// Merges the block at (x, y) with its matching neighbours, doubling once per partner: a 4 with
// three partners becomes 8, 16, then 32. Partners are first marked in CheckB and removed only when
// the result is known, so each MixStep carries the final value.
bool Launch2048Ctrl::CheckSingleMix(int32_t x, int32_t y) {
  LaunchBox* b = At(x, y);
  if (!b) return false;
  const BigData s = b->Score;
  CheckB = {};
  // A block whose only partner is the one above merges up into it.
  int32_t partners = 0, only = -1;
  for (int32_t i = 0; i < 4; ++i) {
    if (b->CanMix(At(x + Box2048::OffSetX[i], y + Box2048::OffSetY[i]))) {
      ++partners;
      only = i;
    }
  }
  // Direction 2 is the neighbour at y - 1. A 2 in row 2 under a 2 in row 1 therefore becomes a 4
  // in row 1, and row 2 empties. Clearing the lower block's Center keeps the deferral test below
  // from handing the merge back.
  if (partners == 1 && only == 2) {
    b->Center = false;
    y -= 1;
    b = At(x, y);
    b->Center = true;
  }
  BigData v = s;
  const int32_t mine = GetMixNum(x, y);
  for (int32_t i = 0; i < 4; ++i) {
    int32_t nx = x + Box2048::OffSetX[i], ny = y + Box2048::OffSetY[i];
    const LaunchBox* n = At(nx, ny);
    // Both changed, and the neighbour has more partners: the merge is the neighbour's to make.
    if (n && b->Center && n->Center && mine < GetMixNum(nx, ny)) return false;
    if (!b->CanMix(n)) continue;
    auto doubled = v.CheckedMul(2);
    // A partner that would exceed the limit is skipped and stays on the board.
    if (!doubled || *doubled > LaunchBox::kTopValue) continue;  // no larger block than 2^122
    CheckB[static_cast<size_t>(i)] = true;
    v = *doubled;
  }
  if (v == s) return false;
  LaunchStepGroup* group = NewGroup();
  for (int32_t i = 0; i < 4; ++i) {
    if (!CheckB[static_cast<size_t>(i)]) continue;
    group->Add(MixStep{x, y, static_cast<LaunchMixDir>(i + 1), s, v});
    boxs_[Index(x + Box2048::OffSetX[i], y + Box2048::OffSetY[i])].reset();
    CountMix();
    AddVec2({x, y});
  }
  b->Score = v;
  // Marks the block as a merge result, which CheckMaxBox requires before it reports a new largest
  // block.
  b->Create = false;
  b->Center = true;
  b->Mixed = true;
  b->CoinNum = 0;
  // The score message goes out once with the final value, however many partners were absorbed.
  Msg::Send(MsgID::LaunchAddScore, v);
  Msg::Send(MsgID::CompleteTask, TaskType::Max_MixScore, v);
  return true;
}

// ---------------------------------------------------------------- checks at a still board

bool Launch2048Ctrl::CheckMaxBox() {
  bool found = false;
  for (const auto& c : boxs_) {
    if (c && c->Center && !c->Create && c->Score > Launch2048Params::FirstScore) {
      Launch2048Params::FirstScore = c->Score;
      found = true;
    }
  }
  if (found) Msg::Send(MsgID::LaunchGreat, Launch2048Params::FirstScore);
  return found;
}

// Looks for exactly two blocks of the largest value, starting from DoubleScore. With DoubleScore
// 256 and blocks 256, 512, 512, the count goes 1, restarts at 1 for 512, then reaches 2, and the
// second 512 is offered. PreTipData stops a repeated offer for the same value.
void Launch2048Ctrl::CheckDoubleBox() {
  BigData m = Launch2048Params::DoubleScore;
  int32_t count = 0;
  Cell cell;
  for (int32_t x = 0; x < MaxX; ++x) {
    for (int32_t y = 0; y < MaxY; ++y) {
      const LaunchBox* b = At(x, y);
      if (!b || b->Score < m) continue;
      count = b->Score > m ? 1 : count + 1;
      m = b->Score;
      cell = {x, y};
    }
  }
  if (count == 2 && m != PreTipData && m < LaunchBox::kTopValue) {
    PreTipData = m;
    Launch2048Params::DoubleScore = m;
    Msg::Send(MsgID::LaunchDoubleBox, cell.x, cell.y);
  }
}

// Only the row at MaxY - 1 is tested, since a shot into a full board can merge nowhere else.
// Without a block in the shooter, a full board counts as stuck.
bool Launch2048Ctrl::CheckFill() const {
  if (GetNum() < kCells) return false;
  if (!CtrlBox) return true;
  for (int32_t x = 0; x < MaxX; ++x) {
    if (CtrlBox->CanMix(At(x, MaxY - 1))) return false;
  }
  return true;
}

// ---------------------------------------------------------------- removals and tools

bool Launch2048Ctrl::GetMinLv(const BigData& value) {
  bool removed = false;
  for (int32_t x = 0; x < MaxX; ++x) {
    for (int32_t y = 0; y < MaxY; ++y) {
      const LaunchBox* b = At(x, y);
      if (!b || !(b->Score < value)) continue;
      boxs_[Index(x, y)].reset();
      if (lastShot_ && *lastShot_ == Cell{x, y}) lastShot_.reset();
      Msg::Send(MsgID::LaunchUIDestroy, x, y);
      removed = true;
    }
  }
  if (removed) {
    Msg::PlaySound(kBoomClip);
    // Restarts the passes in OnUpdate so that gravity closes the holes.
    Status = LaunchCtrlStatus::STOP;
  }
  return removed;
}

bool Launch2048Ctrl::BomSingle(int32_t x, int32_t y) {
  if (!At(x, y)) {
    engine::log::Warn("Block Merge: the bomb hit ({}, {}), which holds no block", x, y);
    return false;
  }
  boxs_[Index(x, y)].reset();
  lastShot_.reset();
  Msg::Send(MsgID::LaunchBomUIDestroy, x, y);
  // Stored at once: the coins are spent now, and the settling waits for the animation.
  SaveData();
  After(kBoomSoundMs, [] { Msg::PlaySound(kBoomClip); });
  // Settling starts when this timer fires. Reset clears the timers, so a pending one cannot reach
  // into the next game.
  After(kSettleMs, [this] { Status = LaunchCtrlStatus::STOP; });
  return true;
}

// Removes the 15 smallest of the 30 blocks. The full-board test guarantees that each cell can be
// dereferenced and that 15 entries exist.
bool Launch2048Ctrl::GetMin15Num() {
  if (GetNum() < kCells) {
    engine::log::Warn("Block Merge: the 15 smallest blocks go only from a full board; {} blocks stand", GetNum());
    return false;
  }
  min15_.clear();
  for (int32_t x = 0; x < MaxX; ++x) {
    for (int32_t y = 0; y < MaxY; ++y) {
      LaunchBox b = *At(x, y);
      // The copies carry their cell along, because sorting loses the scan order that would tell
      // it.
      b.TileX = static_cast<uint8_t>(x);
      b.TileY = static_cast<uint8_t>(y);
      min15_.push_back(b);
    }
  }
  // A stable sort makes ties predictable: among equal values, the lower column goes first, then
  // the lower row.
  std::stable_sort(min15_.begin(), min15_.end(), [](const LaunchBox& a, const LaunchBox& b) { return a.Score < b.Score; });
  for (size_t i = 0; i < 15; ++i) {
    boxs_[Index(min15_[i].TileX, min15_[i].TileY)].reset();
    Msg::Send(MsgID::LaunchBomUIDestroy, static_cast<int32_t>(min15_[i].TileX), static_cast<int32_t>(min15_[i].TileY));
  }
  lastShot_.reset();
  SaveData();
  if (SetInterfaceTouch) SetInterfaceTouch(false);
  // Remembers that touch is locked here, so that either the timer or an earlier Reset releases it,
  // and only once.
  touchLocked_ = true;
  After(kBoomSoundMs, [] { Msg::PlaySound(kBoomClip); });
  After(kSettleMs, [this] {
    Status = LaunchCtrlStatus::STOP;
    UnlockTouch();
  });
  return true;
}

void Launch2048Ctrl::UnlockTouch() {
  if (!touchLocked_) return;
  touchLocked_ = false;
  if (SetInterfaceTouch) SetInterfaceTouch(true);
}

bool Launch2048Ctrl::SwitchBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!At(x1, y1) || !At(x2, y2) || (x1 == x2 && y1 == y2)) {
    engine::log::Warn("Block Merge: a swap of ({}, {}) and ({}, {}) needs two blocks; refused", x1, y1, x2, y2);
    return false;
  }
  std::swap(boxs_[Index(x1, y1)], boxs_[Index(x2, y2)]);
  // Both blocks count as changed, so either can start a merge in the next pass. The cells need not
  // be neighbours.
  At(x1, y1)->Center = true;
  At(x2, y2)->Center = true;
  lastShot_.reset();
  Status = LaunchCtrlStatus::STOP;
  return true;
}

// A shot can be taken back only at rest and only while it stands where it landed; merges, shifts
// and the tools clear lastShot_.
bool Launch2048Ctrl::CanBack(int32_t x, int32_t y) const {
  return Status == LaunchCtrlStatus::NORMAL && StepGroup.empty() && lastShot_ && *lastShot_ == Cell{x, y} && At(x, y);
}

bool Launch2048Ctrl::Back(int32_t x, int32_t y) {
  if (!CanBack(x, y)) return false;
  // This replaces the block already drawn for the next shot, which is lost.
  CtrlBox = *At(x, y);
  CtrlBox->Center = false;
  CtrlBox->Mixed = false;
  boxs_[Index(x, y)].reset();
  lastShot_.reset();
  SaveData();
  return true;
}

LaunchBox* Launch2048Ctrl::BigDouble(int32_t x, int32_t y) {
  LaunchBox* b = At(x, y);
  if (!b || !(b->Score < LaunchBox::kTopValue)) {
    engine::log::Warn("Block Merge: no block at ({}, {}) can double", x, y);
    return nullptr;
  }
  b->ToDouble();
  // With Create set, CheckMaxBox does not report this doubling as a new largest block; a later
  // merge clears the flag.
  b->Create = true;
  b->Center = true;
  lastShot_.reset();
  Status = LaunchCtrlStatus::STOP;
  return b;
}

bool Launch2048Ctrl::BuyBox(const BigData& value) {
  if (!LaunchBox::ValidValue(value)) {
    engine::log::Warn("Block Merge: {} is no block value; the shooter keeps its block", value.ToLongNum(false));
    return false;
  }
  // A block already in the shooter keeps its coins; only its value changes.
  if (CtrlBox) {
    CtrlBox->Score = value;
  } else {
    CtrlBox.emplace(value);
  }
  CtrlBox->Create = true;  // a start choice, not a merge result
  return true;
}

LaunchBox* Launch2048Ctrl::CreateBox(int32_t x, int32_t y, int32_t value) {
  if (!Inside(x, y) || At(x, y) || !LaunchBox::ValidValue(BigData(static_cast<int64_t>(value)))) return nullptr;
  boxs_[Index(x, y)].emplace(value);
  return At(x, y);
}

// Counts blocks of 16 and more by value and lists up to three values, largest first: 64, 64, 32, 8
// gives 64 twice and 32 once. The returned list is a member that the next call overwrites.
const std::vector<LogBoxNum>& Launch2048Ctrl::GetMax3Box() {
  maxSort_.clear();
  for (const auto& c : boxs_) {
    if (c && c->Score >= BigData(16)) ++maxSort_[c->Score];
  }
  MaxSortData.clear();
  for (auto it = maxSort_.rbegin(); it != maxSort_.rend() && MaxSortData.size() < 3; ++it) {
    MaxSortData.push_back({it->first, it->second});
  }
  return MaxSortData;
}

// Empties the game in memory; the stored board stays as it is. Touch is unlocked here because
// clearing the timers drops the one that would have done it.
void Launch2048Ctrl::Reset() {
  DropSteps();
  CtrlBox.reset();
  for (auto& c : boxs_) c.reset();
  timers_.clear();
  UnlockTouch();
  MixNum = 0;
  LastVec2.clear();
  Vec2.clear();
  lastShot_.reset();
  Status = LaunchCtrlStatus::NORMAL;
}

// ---------------------------------------------------------------- the saved board

std::string Launch2048Ctrl::SaveText() const {
  nlohmann::json cells = nlohmann::json::array();
  for (const auto& c : boxs_) {
    cells.push_back(c ? c->Score.ToLongNum(false) + "_" + std::to_string(c->CoinNum) : std::string("0"));
  }
  return cells.dump();
}

void Launch2048Ctrl::SaveData() const {
  if (Persist) PlayerPrefsMgr::SetString(kBoardKey, SaveText());
}

// Replaces the board with the stored one. The two thresholds return to 256 even when nothing
// loads, so none carries over from an earlier game.
Launch2048Ctrl::LoadResult Launch2048Ctrl::LoadText(const std::string& text) {
  Launch2048Params::DoubleScore = BigData(256);
  Launch2048Params::FirstScore = BigData(256);
  for (auto& c : boxs_) c.reset();
  if (text.empty()) return LoadResult::Empty;
  // With exceptions turned off, broken JSON yields a discarded value, which fails the array test
  // below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::array<std::optional<LaunchBox>, kCells> read;
  std::string problem;
  if (!j.is_array() || j.size() != static_cast<size_t>(kCells)) {
    problem = "it is not a list of 30 cells";
  } else {
    for (size_t i = 0; i < read.size() && problem.empty(); ++i) {
      if (!j[i].is_string() || !ReadCell(j[i].get<std::string>(), read[i])) {
        problem = "cell " + std::to_string(i) + " is " + j[i].dump();
      }
    }
  }
  if (!problem.empty()) {
    engine::log::Warn("Block Merge: the saved board is damaged ({}); a fresh game starts", problem);
    return LoadResult::Damaged;
  }
  // The board is taken over only after every cell has been read, so damaged text leaves it empty
  // rather than half filled.
  boxs_ = read;
  for (const auto& c : boxs_) {
    if (!c) continue;
    // Raised to the largest stored block, so resuming does not reward a size already reached.
    if (c->Score > Launch2048Params::FirstScore) Launch2048Params::FirstScore = c->Score;
    if (c->Score > Launch2048Params::DoubleScore) Launch2048Params::DoubleScore = c->Score;
  }
  return GetNum() == 0 ? LoadResult::Empty : LoadResult::Loaded;
}

Launch2048Ctrl::LoadResult Launch2048Ctrl::LoadBoxs() {
  LoadResult r = LoadText(PlayerPrefsMgr::GetString(kBoardKey));
  // Without Persist, a damaged store is left untouched.
  if (r == LoadResult::Damaged && Persist) PlayerPrefsMgr::SetString(kBoardKey, "");
  return r;
}

}  // namespace LaunchDrop2048
