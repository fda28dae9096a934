/*
 * Carries one water level from loading to leaving. A bound message reaches Start, which builds the
 * board of GameParams::CurLv in Ctrl, opens GameWnd_ and copies the board into its playfield. The
 * playfield reports back through Sync2Data and SetWin, while undo and the extra bottle change Ctrl
 * first and then redraw the playfield from it. CurLv is the shared state that decides which level
 * is meant, so restarting, skipping and going on all end in Restart, which rebuilds whatever level
 * CurLv names. Undo, extra bottle, restart and pause are refused while Busy() reports a running
 * pour.
 */
#include "games/watersort/GameEventListen.h"

#include <nlohmann/json.hpp>

#include "framework/app/FeatureHooks.h"
#include "framework/app/StateDump.h"
#include "framework/bus/Msg.h"
#include "framework/effects/Finger.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/TableManagers.h"
#include "games/watersort/GameOverWnd.h"
#include "games/watersort/GameWnd.h"
#include "games/watersort/Guide.h"
#include "games/watersort/Playfield.h"
#include "games/watersort/model/GameParams.h"
#include "games/watersort/model/WaterSortCtrl.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Stage.h"

namespace WaterSort {

namespace {

constexpr const char* kBusyTip = "需要瓶子放下才能使用";
constexpr const char* kDamagedTip = "关卡数据有误，已跳到下一关";

// Every colour of the board has a record whose colour text parses.
bool ColoursValid(const BottleGroup& group) {
  // A 0 in Waters is passed over as no colour, so an empty layer never fails the check. The first
  // colour without a usable record ends it, and LoadLevel then gives up on that level.
  for (const Bottle* b : group.Bottles) {
    for (int32_t c : b->Waters) {
      if (c == 0) continue;
      BottleColor* record = BottleColorManager::GetSingleData(c);
      if (!record || !record->IsValidColor()) {
        engine::log::Error("Color: no usable colour {}", c);
        return false;
      }
    }
  }
  return true;
}

// Every colour of a record has a record of its own whose text parses; quiet, for the scan below.
bool RecordColoursValid(Levels& record) {
  for (const WaterData& piece : record.GetWater()) {
    for (int32_t c : piece.Data) {
      if (c == 0) continue;
      BottleColor* colour = BottleColorManager::GetSingleData(c);
      if (!colour || !colour->IsValidColor()) return false;
    }
  }
  return true;
}

nlohmann::json DumpBoard(const GameEventListen& g) {
  nlohmann::json doc;
  doc["level"] = GameParams::CurLv;
  nlohmann::json bottles = nlohmann::json::array();
  if (g.Ctrl) {
    for (const Bottle* b : g.Ctrl->Group->Bottles) bottles.push_back(b->Waters);
  }
  doc["bottles"] = std::move(bottles);
  nlohmann::json touch = nlohmann::json::array();
  // What the playfield shows, bottle by bottle: it must be the board whenever nothing moves.
  nlohmann::json shown = nlohmann::json::array();
  // The panel is read only while the window exists; otherwise "touch" and "shown" stay empty,
  // "busy" is false and "forced" is -1.
  const DefinePanel* panel = g.GameWnd_ && g.GameWnd_->Exist() ? g.GameWnd_->DefinePanel_.get() : nullptr;
  if (panel && panel->Root) {
    for (const DefineUI* d : panel->Defines) {
      engine::Vector2 p = panel->Root->LocalToGlobal(d->TouchXY());
      touch.push_back({std::lround(p.x), std::lround(p.y)});
      shown.push_back(d->ShownColors());
    }
  }
  doc["touch"] = std::move(touch);
  doc["shown"] = std::move(shown);
  doc["busy"] = panel ? panel->HavePoureding() : false;
  doc["won"] = g.Ctrl ? g.Ctrl->IsWin() : false;
  doc["guide"] = g.Guide_ && g.Guide_->OnGuide;
  // The bottle the guide makes every tap mean, -1 when none.
  doc["forced"] = panel ? panel->GuideIndex : -1;
  return doc;
}

}  // namespace

GameEventListen::GameEventListen() : GameCoreBase(Registration::Deferred) {
  inst = this;
  // Called from a constructor, the virtual InitBind runs this class's own version. The dump
  // callback below keeps `this`, so the destructor has to unregister it.
  InitBind();
  StateDump::Register("water", [this] { return DumpBoard(*this); });
}

// Takes back what the constructor published. `inst` is cleared only if it still points here, so
// destroying an older object does not wipe out a newer one.
GameEventListen::~GameEventListen() {
  StateDump::Unregister("water");
  FeatureHooks::AddDefineNum = nullptr;
  if (inst == this) inst = nullptr;
}

void GameEventListen::InitBind() {
  GameParams::Init();
  FeatureHooks::AddDefineNum = [](int32_t n) { GameParams::AddDefineNum(n); };
  Bind(MsgID::OpenWaterSort, [this](IMsg* m) { return Start(m); });
  Bind(MsgID::WaterRestart, [this](IMsg* m) { return Restart(m); });
  Bind(MsgID::CloseWater, [this](IMsg* m) { return Close(m); });
  Bind(MsgID::RefashTheme, &GameEventListen::OnRefashTheme);
  Bind(MsgID::RefashBottleTheme, &GameEventListen::OnBottleTheme);
  Bind(MsgID::RefashBgTheme, &GameEventListen::OnRefashBgTheme);
  for (int32_t i = 0; i < Guide::kSteps; ++i) {
    // The step is captured by value, so each guide message brings its own number to OnWaterGuide:
    // kMsgs[0] arrives as step 0.
    Bind(Guide::kMsgs[static_cast<size_t>(i)], [this, i](IMsg*) { return OnWaterGuide(i); });
  }
  Bind(MsgID::NextGuide1, &GameEventListen::OnNextGuide);
  // Diagnostic hooks that nothing sends.
  Bind(MsgID::TestPullBottle, [this](IMsg*) -> IMsgRst* {
    if (GameWnd_ && GameWnd_->DefinePanel_) {
      for (DefineUI* d : GameWnd_->DefinePanel_->Defines) d->Rotate(90, 0.35f);
    }
    return nullptr;
  });
  Bind(MsgID::TestNormalWaterEffect, [this](IMsg*) -> IMsgRst* {
    auto* panel = GameWnd_ ? GameWnd_->DefinePanel_.get() : nullptr;
    if (panel && panel->Defines.size() > 4 && !panel->Defines[4]->Waters.empty()) {
      const WaterUI* w = panel->Defines[4]->Waters[0];
      engine::log::Info("bottle 4 layer 0: colour {} settled {} full {}", w->color_index, w->RealColor, w->FullWater());
    }
    return nullptr;
  });
  Bind(MsgID::TestPourWaterEffect, [this](IMsg*) -> IMsgRst* {
    auto* panel = GameWnd_ ? GameWnd_->DefinePanel_.get() : nullptr;
    if (panel && panel->Defines.size() > 4 && !panel->Defines[4]->Waters.empty()) {
      panel->Defines[4]->Waters[0]->PourWaterEffect(1);
    }
    return nullptr;
  });
  MessagerBase::InitBind();
}

// The answer is worked out on the first call and kept in playable_, so both tables must be loaded
// by then; a later change to them is not noticed.
bool GameEventListen::Playable() const {
  if (playable_) return *playable_;
  // Each empty table logs its own line once here; the scan stops at the first good level.
  const auto& levels = LevelsManager::GetDatas();
  const bool colours = !BottleColorManager::GetDatas().empty();
  bool any = false;
  for (Levels* record : levels) {
    // Without colours no record is tested, and `any` stays false.
    if (!colours) break;
    if (record->IsValidWater() && RecordColoursValid(*record)) {
      any = true;
      break;
    }
  }
  playable_ = any;
  if (!any) {
    engine::log::Error("the water game has no playable level ({} level records, colour table {}); it cannot be entered",
                       levels.size(), colours ? "present" : "missing");
  }
  return any;
}

bool GameEventListen::LoadLevel() {
  skippedDamaged_ = false;
  // Nothing to skip to: without this the search below would walk through every level.
  if (!Playable()) {
    engine::log::Error("no water level can be played; back to the main window");
    return false;
  }
  // A level is accepted only if its data builds a board, its colours are usable and it is not
  // solved already. Otherwise CurLv moves up by one: if 7 and 8 fail and 9 passes, CurLv ends at
  // 9. kLevelCount bounds the number of attempts, and kMaxLv stops CurLv from climbing further.
  for (int32_t tries = 0; tries < GameParams::kLevelCount; ++tries) {
    if (Ctrl->SetData(GameParams::CurLv) && ColoursValid(*Ctrl->Group) && !Ctrl->IsWin()) {
      // Stored only once a playable level is found, so a search that fails does not write the
      // level it stopped at.
      if (skippedDamaged_) PlayerPrefsMgr::SetInt(GameParams::kCurLvKey, GameParams::CurLv);
      return true;
    }
    engine::log::Error("water level {} (record {}) cannot be played; moving on to level {}", GameParams::CurLv,
                       GameParams::GetLvKey(GameParams::CurLv), GameParams::CurLv + 1);
    if (GameParams::CurLv >= GameParams::kMaxLv) break;
    ++GameParams::CurLv;
    skippedDamaged_ = true;
  }
  engine::log::Error("no water level can be played; back to the main window");
  return false;
}

IMsgRst* GameEventListen::Start(IMsg* msg) {
  if (!Guide_) Guide_ = std::make_unique<Guide>();
  if (!Ctrl) Ctrl = std::make_unique<WaterSortCtrl>();
  if (!GameWnd_) GameWnd_ = std::make_unique<GameWnd>();
  // Must be set before Open: the OtherPanel built there reads it, and with a null listener it
  // attaches no click handlers.
  GameWnd_->listen = this;
  Ctrl->Reset();  // the undo history belongs to the board that is built now
  // On failure the board is emptied and the main window asked for before the game window is
  // opened.
  if (!LoadLevel()) {
    Ctrl->Group->ClearBottles();
    Msg::Send(MsgID::OpenMain);
    GameCoreBase::Close(msg);
    return nullptr;
  }
  GameParams::Reset();
  Msg::Send(MsgID::CompareScore, GameParams::CurLv);
  // A start while the window shows (the game entered again) builds it afresh like a restart.
  if (GameWnd_->Exist()) GameWnd_->Close();
  GameWnd_->Open();
  // DefinePanel_ is created while the window opens, so both are checked before the board is drawn
  // into them.
  if (!GameWnd_->Exist() || !GameWnd_->DefinePanel_) {
    engine::log::Error("the water game window cannot be opened");
    return nullptr;
  }
  GameWnd_->DefinePanel_->Sync2UI(*Ctrl->Group);
  // This sends RefashBgTheme, which comes back to OnRefashBgTheme and redraws from Ctrl, so window
  // and board must both be ready by now.
  GameWnd_->OtherPanel_->ApplyStoredLight();
  // Goes before the next two calls because both depend on OnGuide: the tool buttons are hidden and
  // the level tip is left out while the guide runs.
  Guide_->Update();
  GameWnd_->OtherPanel_->ShowBtn(!Guide_->OnGuide);
  ShowLevelTip();
  // Comes after the level tip, so the notice about the skipped level is the last text set.
  if (skippedDamaged_) GameWnd_->SetTip(kDamagedTip);
  Msg::Send(MsgID::UmengLvEnter, GameParams::CurLv);
  GameCoreBase::Start(msg);
  return nullptr;
}

// Levels 3 to 6 show the pouring rule, the first two of them as a long tip, and levels 10, 20 and
// so on up to 100 show the hint. The two empty arguments fill {0} and {1}, so the rule appears
// without colour markup.
void GameEventListen::ShowLevelTip() {
  const int32_t lv = GameParams::CurLv;
  if (Guide_ && Guide_->OnGuide) return;  // the guide's text holds the label
  if (lv == 3 || lv == 4) {
    GameWnd_->SetTip("顶部{0}颜色相同{1}，才可以倒入", true, {"", ""});
  } else if (lv == 5 || lv == 6) {
    GameWnd_->SetTip("顶部{0}颜色相同{1}，才可以倒入", false, {"", ""});
  } else if (lv % 10 == 0 && lv >= 10 && lv <= 100) {
    GameWnd_->SetTip("提示:大师可以操作多个瓶子排序!");
  }
}

IMsgRst* GameEventListen::Restart(IMsg* msg) {
  ++winSerial_;  // a pending level-complete window belongs to the board that goes now
  // The cancelled callback returns before it clears this flag, so it is cleared here. Left true,
  // it would make SetWin ignore the win on the new board.
  isOpenOverWnd = false;
  if (GameWnd_) GameWnd_->Close();
  if (Ctrl) Ctrl->Reset();
  Start(nullptr);
  GameCoreBase::Restart(msg);
  return nullptr;
}

// winSerial_ is left alone here, so a win still waiting for its delay is counted even after the
// player leaves; only Restart cancels it.
IMsgRst* GameEventListen::Close(IMsg* msg) {
  Msg::Send(MsgID::OpenMain);
  if (GameWnd_) GameWnd_->Close();
  if (Ctrl) Ctrl->Reset();
  Finger::Stop();
  return GameCoreBase::Close(msg);
}

IMsgRst* GameEventListen::OnRefashTheme(IMsg*) {
  if (GameWnd_ && GameWnd_->Exist() && Ctrl && !Busy()) GameWnd_->RefashTheme(*Ctrl->Group);
  return nullptr;
}

IMsgRst* GameEventListen::OnBottleTheme(IMsg* msg) { return OnRefashTheme(msg); }

IMsgRst* GameEventListen::OnRefashBgTheme(IMsg*) {
  if (!GameWnd_ || !GameWnd_->Exist() || !Ctrl) return nullptr;
  GameWnd_->SetBgIcon();
  if (!Busy()) {
    GameWnd_->RefashTheme(*Ctrl->Group);
  } else if (GameWnd_->DefinePanel_) {
    // A rebuild would cut the running pours short; the bottles only change their look.
    for (DefineUI* d : GameWnd_->DefinePanel_->Defines) {
      if (auto* model = d->Box ? d->Box->GetController("_Model") : nullptr) model->SetSelectedIndex(GameParams::BgLight() ? 1 : 0);
    }
  }
  return nullptr;
}

// The text's {0} and {1} become an opening and a closing colour tag: a record value of #ff0000
// gives [color=#ff0000] and [/color]. A missing record falls back to white, and colour 0 sends the
// text without arguments.
void GameEventListen::ShowGuideText(const char* text, int32_t color) {
  if (!GameWnd_) return;
  if (color == 0) {
    GameWnd_->SetTip(text, true);
    return;
  }
  BottleColor* record = BottleColorManager::GetSingleData(color);
  std::string value = record ? record->Value : "#ffffff";
  GameWnd_->SetTip(text, true, {"[color=" + value + "]", "[/color]"});
}

IMsgRst* GameEventListen::OnWaterGuide(int32_t step) {
  if (!GameWnd_ || !GameWnd_->DefinePanel_) return nullptr;
  // The finger of the step before has to stop before this step sets up its own; step 0 has no step
  // before it.
  if (step > 0) StopGuide();
  DefinePanel& p = *GameWnd_->DefinePanel_;
  switch (step) {
    case 0: p.OnWaterGuideOnlyOne(); ShowGuideText("点击瓶子，倒入{0}相同颜色{1}的水", 1); break;
    case 1: p.OnWaterGuide2(1); ShowGuideText("点击瓶子，倒入{0}相同颜色{1}的水", 1); break;
    case 2: p.OnWaterGuide1(0); ShowGuideText("只有相同颜色液体，才可以相互倒入瓶子顶部！", 0); break;
    case 3: p.OnWaterGuide2(2); ShowGuideText("任何颜色都可以倒入空瓶", 0); break;
    case 4: p.OnWaterGuide1(1); ShowGuideText("顶部{0}颜色相同{1}，才可以倒入", 2); break;
    case 5: p.OnWaterGuide2(0); ShowGuideText("顶部{0}颜色相同{1}，才可以倒入", 2); break;
    case 6: p.OnWaterGuide1(1); ShowGuideText("顶部{0}颜色相同{1}，才可以倒入", 1); break;
    case 7: p.OnWaterGuide2(2); ShowGuideText("顶部{0}颜色相同{1}，才可以倒入", 1); break;
    default: break;
  }
  return nullptr;
}

IMsgRst* GameEventListen::OnNextGuide(IMsg*) {
  if (!Guide_ || !Guide_->OnGuide) return nullptr;
  if (GameWnd_ && GameWnd_->DefinePanel_) GameWnd_->DefinePanel_->GuideTouchBack();
  // At steps 0 to 2 this message does no more than call GuideTouchBack; the guide moves on from
  // here only with Step above 2.
  if (Guide_->Step > 2) Guide_->Update();
  return nullptr;
}

// Makes the playfield's layers the board of Ctrl. SetWin judges Ctrl, so for the same move this
// has to be called first.
void GameEventListen::Sync2Data(std::span<const SlotColors> defines) {
  if (Ctrl) Ctrl->SetData(defines);
}

void GameEventListen::SetWin() {
  if (!Ctrl) return;
  if (Ctrl->IsWin()) {
    // Further calls during the delay end here, so one solved board schedules one window.
    if (isOpenOverWnd) return;
    isOpenOverWnd = true;
    // Copied so that the delayed callback can tell whether a Restart came in between: with 4
    // stored here and winSerial_ at 5 by then, it does nothing.
    const uint32_t serial = winSerial_;
    auto open = [this, serial] {
      if (serial != winSerial_) return;
      if (GameParams::CurLv > 5) Msg::ShowInterstitial([](bool) {});
      isOpenOverWnd = false;
      // Left in the meantime: the level still counts, but there is no window to show it over.
      if (GameWnd_ && GameWnd_->Exist()) {
        if (!GameOverWnd_) GameOverWnd_ = std::make_unique<GameOverWnd>();
        GameOverWnd_->Open();
        GameOverWnd_->Cb = [this] { NextLv(); };
      }
      // The finished level is booked here and not in the window's callback, which is why NextLv is
      // a plain Restart while PassLv calls UpdateLv itself.
      GameParams::UpdateLv();
    };
    if (auto* stage = toolkit::Stage::Current()) {
      stage->DelayedCall(1.0f, open);
    } else {
      open();
    }
    return;
  }
  // Not solved yet: the hint on the add button is worked out again, but only while this level's
  // extra bottle is still to be had.
  if (!Ctrl->AddBottleed()) SetAddTip();
}

bool GameEventListen::IsWin() const { return Ctrl && Ctrl->IsWin(); }

// The model goes back first. False means there was nothing to undo and the screen was left alone,
// so BackTool charges nothing for it.
bool GameEventListen::Back() {
  if (!Ctrl || !Ctrl->Back()) return false;
  if (GameWnd_ && GameWnd_->DefinePanel_) GameWnd_->DefinePanel_->RefashData(*Ctrl->Group);
  return true;
}

bool GameEventListen::OnAdd() {
  if (!Ctrl || !Ctrl->OnAdd()) return false;
  if (GameWnd_) GameWnd_->RefashTheme(*Ctrl->Group);
  return true;
}

bool GameEventListen::AddBottleed() const { return Ctrl && Ctrl->AddBottleed(); }

void GameEventListen::SetAddTip() {
  if (Ctrl && GameWnd_ && GameWnd_->OtherPanel_) GameWnd_->OtherPanel_->SetAddTip(Ctrl->NeedTipAdd());
}

void GameEventListen::NextGuide() {
  if (Guide_) Guide_->Update();
}

void GameEventListen::StopGuide() { Finger::Stop(); }

void GameEventListen::PassLv() {
  GameParams::UpdateLv();
  Restart(nullptr);
}

void GameEventListen::NextLv() { Restart(nullptr); }

bool GameEventListen::GuideRunning() const { return Guide_ && Guide_->OnGuide; }

bool GameEventListen::Busy() const {
  return GameWnd_ && GameWnd_->DefinePanel_ && GameWnd_->DefinePanel_->HavePoureding();
}

void GameEventListen::BackTool() {
  if (!GameWnd_) return;
  if (Busy()) {
    GameWnd_->SetTip(kBusyTip);
    return;
  }
  // The stock is tested before the undo and charged after it succeeds. With BackNum at 0 the shop
  // opens and the board stays as it is.
  if (GameParams::BackNum() <= 0) {
    Msg::Send(MsgID::OpenShop);
    return;
  }
  if (!Back()) {
    GameWnd_->SetTip("没有可以撤回的操作");
    return;
  }
  Msg::PlaySound("water-撤回");
  GameParams::UseBack();
}

void GameEventListen::AddTool() {
  if (!GameWnd_) return;
  if (Busy()) {
    GameWnd_->SetTip(kBusyTip);
    return;
  }
  if (AddBottleed()) {
    GameWnd_->SetTip("每个关卡只能增加一个瓶子");
    return;
  }
  if (GameParams::FreeAddNum >= 1) {
    // The credit is used up only if a bottle was really added.
    if (OnAdd()) {
      GameParams::UseAdd();
      SetAddTip();
    }
    return;
  }
  if (Msg::HasVideo()) {
    Msg::ShowVideo([this](bool watched) {
      if (!watched || !GameWnd_ || !GameWnd_->Exist()) return;
      GameParams::AddAddNum();
      // Runs the whole tool again, so the checks for a running pour and for a bottle already added
      // are repeated after the video. If one of them refuses, UseAdd is not reached and the credit
      // is not spent.
      AddTool();
      // The click handler refreshes the numbers when AddTool returns, which can be before the
      // video ends, so they are refreshed again here.
      if (GameWnd_->OtherPanel_) GameWnd_->OtherPanel_->RefashToolNum();
    });
  }
}

void GameEventListen::RefashTool() {
  if (!GameWnd_) return;
  if (Busy()) {
    GameWnd_->SetTip(kBusyTip);
    return;
  }
  // The callback ignores its argument, so the restart follows whatever the outcome of the ad.
  Msg::ShowInterstitial([](bool) {
    Msg::PlaySound("water-刷新");
    Msg::Send(MsgID::WaterRestart);
    // Raised after the message is sent, so the window built by this restart still tests the old
    // count. OtherPanel offers the skip above 3: a restart begun at 3 leaves 4 for the next window
    // to find.
    ++GameParams::WaterRestartNum;
  });
}

void GameEventListen::SkipTool() {
  Msg::ShowVideo([this](bool watched) {
    // A video that was not watched to its end leaves the level as it is.
    if (watched) PassLv();
  });
}

void GameEventListen::PauseBtn() {
  if (!Busy()) Msg::Send(MsgID::Pause);
}

}  // namespace WaterSort
