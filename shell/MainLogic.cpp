/*
 * Runs the main window, where the games and side windows are entered, and the exit dialog.
 * MainLogic's message handlers create each window on first need and reuse the object afterwards.
 * MainWnd looks up its controls in OnOpen and fills them in OnShow, asking the games for their
 * texts over the message bus. CanEnter decides both how ShowAvailability draws a panel and whether
 * EnterGame may hide the window. A panel's index ties together its list row, its labels and its
 * stored keys.
 */
#include "shell/MainLogic.h"

#include "framework/app/GameCoreBase.h"
#include "framework/app/TimeUtils.h"
#include "framework/bridge/SDKUtils.h"
#include "framework/bus/MessageCenter.h"
#include "framework/bus/Msg.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/TextField.h"

namespace {

struct GamePanel {
  const char* titleKey;
  const char* leaderboard;  // settings key under playGames.leaderboards
  MsgID open;
  int32_t tag;  // the game controller's tag
};

// The order matters: entry i belongs to list row i, and i is what "LastClick" and "BigPanel<i>"
// store, so reordering would give players' saved marks to other games. Entry 0 must stay the water
// game, which the first start checks before sending OpenWaterSort.
constexpr std::array<GamePanel, 4> kPanels = {{
    {"倒水排序", "water", MsgID::OpenWaterSort, 0},
    {"骰子大师", "dice", MsgID::OpenDiceWnd, 6},
    {"积木拼图", "blockPuzzle", MsgID::Start1010AddOne, 1},
    {"方块融合", "blockMerge", MsgID::StartLaunch2048, 2},
}};

// A game can be entered when its controller exists, has what it needs to play, and answers
// its open message; otherwise entering would hide the main window behind nothing.
bool CanEnter(const GamePanel& panel) {
  // Looked up by tag, not by row: the dice game sits in row 1 but has tag 6.
  const GameCoreBase* game = GameCoreBase::Find(panel.tag);
  return game && game->Playable() && MessageCenter::Handled(panel.open);
}

// A control missing from the package is passed over. The handler keeps its own copy of `f`, so a
// captured `this` has to outlive the button's clicks.
template <typename F>
void Hook(toolkit::Object* obj, F&& f) {
  if (obj) obj->OnClick([f = std::forward<F>(f)](toolkit::EventContext&) { f(); });
}

// Gives an empty string both when nobody answered the message and when the answer holds no text,
// so callers need no checks of their own.
std::string TextOf(IMsgRst* r) {
  if (!r) return {};
  try {
    return r->S();
  } catch (const NotImplemented&) {
    return {};
  }
}

}  // namespace

void MainWnd::OnOpen() {
  auto* view = Wnd();
  MoreGameBtn = view->Get<toolkit::Button>("_MoreGameBtn");
  Hook(MoreGameBtn, [this] {
    // Hidden only when a more-games window will answer and bring it back.
    if (!MessageCenter::Handled(MsgID::MoreGameOpen)) {
      engine::log::Warn("the more-games button opens nothing: no more-games window");
      return;
    }
    // Hidden before the message goes out: if the callback came at once, hiding afterwards would
    // undo its Show.
    Hide();
    Msg::Send(MsgID::MoreGameOpen, CallbackBool([this](bool) { Show(); }));
    Msg::UmengLog("OpenMoreGameWnd", "MainWnd");
  });
  List = view->Get<toolkit::List>("list");
  ShopBtn = view->Get<toolkit::Button>("shopBtn");
  Hook(ShopBtn, [] { Msg::Send(MsgID::OpenShop); });
  TaskBtn = view->Get<toolkit::Button>("taskBtn");
  Hook(TaskBtn, [] { Msg::Send(MsgID::OpenTaskWnd, 1); });
  Redstatus = TaskBtn ? TaskBtn->GetController("redstatus") : nullptr;
  if (Redstatus) Redstatus->SetSelectedIndex(0);  // until the tasks report what can be claimed
  Hook(view->Find("settingBtn"), [] { Msg::Send(MsgID::OpenSettingWnd); });
  Hook(view->Find("_EmailBtn"), [] { Msg::Send(MsgID::SendEmail); });
  LookAdsBtn = view->Get<toolkit::Button>("_LookAdsBtn");
  Hook(LookAdsBtn, [] { Msg::Send(MsgID::OpenSignWnd); });
  RewardModel = LookAdsBtn ? LookAdsBtn->GetController("_Model") : nullptr;
  RewardLabel = LookAdsBtn ? LookAdsBtn->Get<toolkit::TextField>("root/tip/title") : nullptr;
  if (RewardLabel) MText(*RewardLabel, "领取");
  ExpBar = view->Get<toolkit::ProgressBar>("_ExpBar");
  ExpLv = ExpBar ? ExpBar->Get<toolkit::TextField>("lv") : nullptr;
  Hook(view->Find("_ChengjiuBtn"), [] { Msg::Send(MsgID::OpenChengjiu); });
  // Without a stored choice this is 0, so the water row carries the last-played mark.
  LastClick = PlayerPrefsMgr::GetInt("LastClick", 0);
  if (List) {
    List->OnClickItem([this](int index, toolkit::Object*) {
      // Rows 0 to 3 are the games; row 4 leads to the sister app's store page.
      if (index >= 0 && index < 4) {
        EnterGame(index);
      } else if (index == 4 && SDKUtils::inst) {
        SDKUtils::inst->JumpAppStoreUrl(devices::Settings::Get().Text("store.sisterAppUrl"));
      }
    });
    for (int i = 0; i < 4 && i < List->NumItems(); ++i) {
      auto* item = dynamic_cast<toolkit::Component*>(List->GetChildAt(i));
      if (!item) continue;
      TitleLabs[static_cast<size_t>(i)] = item->Get<toolkit::TextField>("title");
      ScoreLabs[static_cast<size_t>(i)] = item->Get<toolkit::TextField>("_ScoreLab");
      Ctrls[static_cast<size_t>(i)] = item->GetController("model");
      LastClicks[static_cast<size_t>(i)] = item->GetController("lastplay");
      redStatus[static_cast<size_t>(i)] = item->GetController("redstatus");
      // A game that is not there yet gives no label; never show the package's placeholder.
      if (auto* score = ScoreLabs[static_cast<size_t>(i)]) score->SetText("");
    }
  }
  // Not UIBase::OnOpen: its ChangeLge is OnShow here, and Open shows the window right after.
}

void MainWnd::OnShow() {
  if (!Exist()) return;
  for (int32_t i = 0; i < 4; ++i) {
    auto idx = static_cast<size_t>(i);
    if (TitleLabs[idx]) MText(*TitleLabs[idx], kPanels[idx].titleKey);
    if (Ctrls[idx]) Ctrls[idx]->SetSelectedIndex(i);
    if (LastClicks[idx]) LastClicks[idx]->SetSelectedIndex(i == LastClick ? 1 : 0);
    int32_t entered = PlayerPrefsMgr::GetInt("BigPanel" + std::to_string(i), 0);
    // Row 0 counts as entered whatever is stored, since the first start opens the water game
    // without passing through EnterGame.
    if (redStatus[idx]) redStatus[idx]->SetSelectedIndex(i == 0 ? 1 : (entered ? 1 : 0));
  }
  // The panels' labels come from each game's state.
  if (ScoreLabs[0]) MTextFormat(*ScoreLabs[0], "Lv.{0}", {std::to_string(PlayerPrefsMgr::GetInt("WaterSort._CurLv", 1))});
  if (ScoreLabs[1]) MTextFormat(*ScoreLabs[1], "最高分{0}", {std::to_string(PlayerPrefsMgr::GetInt("_MaxScore", 0))});
  if (ScoreLabs[2]) {
    std::string text = TextOf(Msg::Send(MsgID::ElsScore));
    // An empty answer leaves the label as it was, unlike the next panel, whose label is cleared by
    // one.
    if (!text.empty()) ScoreLabs[2]->SetText(text);
  }
  if (ScoreLabs[3]) ScoreLabs[3]->SetText(TextOf(Msg::Send(MsgID::LaunchScore)));
  // Has to follow the score texts, because it overwrites the label of a panel that cannot be
  // entered.
  ShowAvailability();
  if (ExpLv) ExpLv->SetText(TextOf(Msg::Send(MsgID::GetLv)));
  if (ExpBar) {
    IMsgRst* exp = Msg::Send(MsgID::GetExp);
    // Stays 0 when nobody answers or the answer is not a number. The bar's maximum is 1, so the
    // answer is a fraction: 0.25 fills a quarter.
    float fill = 0;
    if (exp) {
      try {
        fill = exp->F();
      } catch (const NotImplemented&) {
      }
    }
    ExpBar->SetMax(1);
    ExpBar->TweenValue(fill, 0.5f);
  }
  ShowSignGift();
}

bool MainWnd::OnUpdate(int32_t) {
  if (!Exist()) return false;
  // Hidden during the games; OnShow brings the gift button up to date.
  if (Wnd()->Visible()) ShowSignGift();
  // Runs while the window is hidden too; passing false keeps the number from being rewritten on
  // each update.
  ChangeMoreGame(false);
  return false;
}

// The key is reported as handled even while touch is blocked, when no exit dialog is asked for.
bool MainWnd::OnBackKey() {
  if (!TouchBlocked()) Msg::Send(MsgID::OpenExitWnd);
  return true;
}

void MainWnd::ShowSignGift() {
  // The gift shows until the stored sign day equals today, and comes back when the day changes.
  bool signOpen = PlayerPrefsMgr::GetInt("_SignDay", 0) != TimeUtils::Day();
  if (LookAdsBtn) LookAdsBtn->SetVisible(signOpen);
  if (RewardModel && signOpen) RewardModel->SetSelectedIndex(1);
}

// The button shows only when there are games to offer and MoreGameCanOpen answers true; that
// question is not sent for a count of 0. The number is written on a forced refresh, when the
// button has just appeared, or while the first-show flag is set. If a visible button's count drops
// from 3 to 2, an ordinary update leaves "3" until RefashMainMoreGame arrives.
void MainWnd::ChangeMoreGame(bool isRefash) {
  if (!MoreGameBtn) return;
  bool wasVisible = MoreGameBtn->Visible();
  int32_t d = MoreGameCount ? MoreGameCount() : 0;
  IMsgRst* canOpen = d > 0 ? Msg::Send(MsgID::MoreGameCanOpen) : nullptr;
  bool visible = d > 0 && canOpen && canOpen->B();
  MoreGameBtn->SetVisible(visible);
  if (!isRefash && !(visible && !wasVisible) && !IsFristShowMoreGame) return;
  MoreGameBtn->SetTitle(std::to_string(d));
  IsFristShowMoreGame = false;
}

void MainWnd::SetTaskRed(int32_t v) {
  if (!Exist()) return;
  if (Redstatus) Redstatus->SetSelectedIndex(v > 0 ? 1 : 0);
  // At 0 the dot goes off and the old number stays in the title.
  if (v > 0 && TaskBtn) TaskBtn->SetTitle(std::to_string(v));
}

void MainWnd::ShowAvailability() {
  for (size_t i = 0; i < kPanels.size(); ++i) {
    bool open = CanEnter(kPanels[i]);
    auto* item = List && static_cast<int>(i) < List->NumItems() ? List->GetChildAt(static_cast<int>(i)) : nullptr;
    if (!item) continue;
    item->SetGrayed(!open);
    // Set both ways, so a panel that becomes available is restored on the next call; its score
    // text, though, comes back only through OnShow.
    item->SetTouchable(open);
    if (!open && ScoreLabs[i]) MText(*ScoreLabs[i], "即将推出");
  }
}

void MainWnd::EnterGame(int32_t i) {
  if (i < 0 || i > 3) return;
  const auto& chosen = kPanels[static_cast<size_t>(i)];
  // Checked again at the tap, since the game may have changed since the rows were drawn. A refusal
  // returns before anything is stored or hidden, so the last-played mark stays put and the window
  // stays in view.
  if (!CanEnter(chosen)) {
    engine::log::Warn("the {} panel opens nothing: that game is not available", chosen.leaderboard);
    ShowAvailability();
    return;
  }
  LastClick = i;
  PlayerPrefsMgr::SetInt("LastClick", i);
  Hide();
  PlayerPrefsMgr::SetInt("BigPanel" + std::to_string(i), 1);
  const auto& panel = kPanels[static_cast<size_t>(i)];
  std::string board = devices::Settings::Get().Text(std::string("playGames.leaderboards.") + panel.leaderboard);
  // The view points into the local `board`, so it is valid only during this call; a handler that
  // needs the name later must copy it.
  Msg::Send(MsgID::BeginRealTimePhb, std::string_view(board));
  Msg::Send(panel.open);
}

void ExitWnd::OnOpen() {
  // The dialog object is reused, so an earlier OK must not silence the interstitial of a later
  // cancel.
  quitting_ = false;
  auto* view = Wnd();
  if (auto* ok = view->Find("OKBtn")) {
    ok->OnClick([this](toolkit::EventContext&) {
      // Set before the interstitial is requested, so that closing the dialog meanwhile does not
      // ask for a second one.
      quitting_ = true;
      // The player quits from the callback whatever result it brings, so quitting waits for the
      // interstitial request to be answered.
      Msg::ShowInterstitial([](bool) {
        if (auto* player = engine::Player::Current()) player->Quit();
      });
    });
  }
  if (auto* no = view->Find("NOBtn")) no->OnClick([this](toolkit::EventContext&) { Close(); });
  UIBase::OnOpen();
}

void ExitWnd::ChangeLge() {
  if (auto* title = Child<toolkit::TextField>("title")) MText(*title, "您要退出游戏吗？");
  if (TitleLab) MText(*TitleLab, "您要退出游戏吗？");
  if (auto* desc = Child<toolkit::TextField>("descLabel")) MText(*desc, "希望再次见到你！");
}

bool ExitWnd::OnClose() {
  // Leaving the dialog without quitting asks for an interstitial, with no follow-up.
  if (!quitting_) Msg::ShowInterstitial([](bool) {});
  return UIBase::OnClose();
}

void MainLogic::InitMgr() {
  Bind(MsgID::OpenMain, [this](IMsg*) -> IMsgRst* {
    int32_t first = PlayerPrefsMgr::GetInt("FirstLogin", 0);
    // Written whichever way the start goes: if the water game cannot be entered this time, the
    // main window opens and later starts no longer try the direct way.
    PlayerPrefsMgr::SetInt("FirstLogin", 1);
    // The very first start goes straight into the water game, when there is one to go into.
    if (first == 0 && CanEnter(kPanels[0])) {
      Msg::Send(MsgID::OpenWaterSort);
    } else {
      if (!Wnd) Wnd = std::make_unique<MainWnd>();
      Wnd->Open();
    }
    return MsgRstInt::One();
  });
  Bind(MsgID::TaskRed, [this](IMsg* msg) -> IMsgRst* {
    auto* m = dynamic_cast<MsgInt*>(msg);
    // Wnd is still null when the first start went straight into the game; such a report is dropped
    // but still answered.
    if (Wnd && m) Wnd->SetTaskRed(m->Value);
    return MsgRstInt::One();
  });
  Bind(MsgID::OpenExitWnd, [this](IMsg*) -> IMsgRst* {
    if (!ExitWnd_) ExitWnd_ = std::make_unique<ExitWnd>();
    ExitWnd_->Open();
    return MsgRstInt::One();
  });
  Bind(MsgID::RefashMainMoreGame, [this](IMsg*) -> IMsgRst* {
    // Forces the number to be rewritten even if the button was already visible; with no open
    // window there is nothing to update.
    if (Wnd && Wnd->Exist()) Wnd->ChangeMoreGame(true);
    return nullptr;
  });
}
