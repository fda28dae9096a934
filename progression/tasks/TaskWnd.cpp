/*
 * Shows one tab of tasks at a time and turns taps into claims, coin flights or jumps elsewhere.
 * Refash has the data manager build the rows of the tab, and Render draws them from ShowData by
 * index, giving the button handlers references to the manager's records. Paying coins raises
 * flights_ and landing lowers it, and while it is above zero the coin counter stands still. A
 * claimed row stays in hiding_ until its transition ends, and refreshes asked for in that time
 * leave the list alone.
 */
#include "progression/tasks/TaskWnd.h"

#include <algorithm>

#include "framework/app/AppParam.h"
#include "framework/bus/Msg.h"
#include "framework/effects/CoinFlight.h"
#include "framework/lang/TextSetters.h"
#include "framework/tables/TableRecords.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/TextField.h"
#include "progression/tasks/TaskDataMgr.h"
#include "progression/tasks/TaskMgr.h"

namespace {

constexpr int32_t kVideoCoins = 100;

enum class RowState { GoTo = 0, Claim = 1, Claimed = 2 };

void Rehook(toolkit::Object* obj, std::function<void()> f) {
  if (!obj) return;
  // Items are rendered again on later refreshes, so the old click handler is removed first;
  // otherwise one tap would also run the handlers of earlier renders.
  obj->Off(toolkit::EventType::Click);
  obj->OnClick([f = std::move(f)](toolkit::EventContext&) { f(); });
}

// What "Go" does for a kind: most kinds send the player back to play.
enum class GoAction { Close, Video, Share, Youtube, MoreGames };

GoAction ActionOf(int32_t kind) {
  switch (static_cast<TaskType>(kind)) {
    case TaskType::Daily_Ads:
    case TaskType::LJ_LookAds:
      return GoAction::Video;
    case TaskType::Daily_Share:
      return GoAction::Share;
    case TaskType::Youtube:
      return GoAction::Youtube;
    case TaskType::Download:
      return GoAction::MoreGames;
    default:
      return GoAction::Close;
  }
}

}  // namespace

void TaskWnd::OnOpen() {
  CanTouch();  // the back key checks that the window takes touches
  flights_ = 0;
  hiding_.clear();
  list_ = Child<toolkit::List>("_List");
  tab_ = Wnd()->GetController("_Tab");
  Rehook(FindChild("_DailyTab"), [this] { ShowPage(1); });
  Rehook(FindChild("_TotalTab"), [this] { ShowPage(0); });
  if (list_) list_->SetItemRenderer([this](int i, toolkit::Object* item) { Render(i, item); });
  // The daily tab first, unless only the cumulative one has something to claim.
  bool dailyClaim = false, totalClaim = false;
  for (const auto& t : data_.Data) {
    if (!TaskDataMgr::CanClaim(t)) continue;
    (TaskDataMgr::IsDaily(t) ? dailyClaim : totalClaim) = true;
  }
  Page = !dailyClaim && totalClaim ? 0 : 1;
  UIBase::OnOpen();  // ChangeLge builds the list
}

void TaskWnd::ChangeLge() {
  SetTitle("任务！");
  if (auto* t = Child<toolkit::TextField>("_DailyTab/title")) MText(*t, "每日任务");
  if (auto* t = Child<toolkit::TextField>("_TotalTab/title")) MText(*t, "累计任务");
  if (Exist()) ShowPage(Page);
}

void TaskWnd::ShowPage(int32_t page) {
  // Any value but 0 counts as daily. The controller numbers its pages the other way round: Page 1
  // is index 0 and Page 0 is index 1.
  Page = page == 0 ? 0 : 1;
  if (tab_) tab_->SetSelectedIndex(Page == 1 ? 0 : 1);
  if (list_) list_->SetScrollPos({0, 0});
  Refash();
}

void TaskWnd::Refash() {
  if (!Exist() || !list_) return;
  // Rows still fading out after a claim keep the list as it is until they are gone.
  if (!hiding_.empty()) return;
  const bool moreGamesOpen = TaskMgr::MoreGamesOpen();
  // Render reads the list that this call builds, so it has to come before SetNumItems.
  const auto& rows = data_.GetShowData(Page, moreGamesOpen);
  list_->SetNumItems(static_cast<int>(rows.size()));
  ShowRedDots(moreGamesOpen);
}

void TaskWnd::ShowRedDots(bool moreGamesOpen) {
  int32_t daily = 0, total = 0;
  for (const auto& t : data_.Data) {
    // Counts each claimable row that can be listed, while the list holds at most one unclaimed row
    // per kind. The number on the dot can therefore be higher than the number of claim buttons on
    // view.
    if (!TaskDataMgr::CanClaim(t) || !TaskDataMgr::Listable(t, moreGamesOpen)) continue;
    ++(TaskDataMgr::IsDaily(t) ? daily : total);
  }
  const std::pair<const char*, int32_t> dots[] = {{"_DailyTab/red", daily}, {"_TotalTab/red", total}};
  for (const auto& [name, n] : dots) {
    auto* dot = Child<toolkit::Component>(name);
    if (!dot) continue;
    dot->SetVisible(n > 0);
    if (auto* title = dot->Get<toolkit::TextField>("title")) title->SetText(std::to_string(n));
  }
}

void TaskWnd::Render(int index, toolkit::Object* obj) {
  auto* item = dynamic_cast<toolkit::Component*>(obj);
  const auto& rows = data_.ShowData;
  if (!item || index < 0 || index >= static_cast<int>(rows.size())) return;
  TaskData& task = *rows[static_cast<size_t>(index)];
  const Task* row = task.Data;
  if (!row) return;
  // A reused item may still be faded from an earlier claim.
  item->SetAlpha(1);
  const int32_t max = TaskDataMgr::MaxProgress(task);
  const bool canClaim = TaskDataMgr::CanClaim(task);
  RowState state = task.Claimed ? RowState::Claimed : canClaim ? RowState::Claim : RowState::GoTo;

  if (auto* t = item->Get<toolkit::TextField>("rewardLab")) MText(*t, "奖励:");
  if (auto* t = item->Get<toolkit::TextField>("desc")) {
    MTextFormat(*t, row->Desc, {max != 0 ? std::to_string(max) : row->StrParams});
  }
  if (auto* t = item->Get<toolkit::TextField>("coinLab")) t->SetText("x" + std::to_string(row->Reward));
  if (auto* bar = item->Get<toolkit::ProgressBar>("bar")) {
    // With a target of 0 there is no count to show: StrParams fills the description above, and the
    // bar is either empty (0 of 1) or full (1 of 1). With a target of 5 and a progress of 7, the
    // other branch stops the bar at 5 of 5.
    if (max == 0) {
      bar->SetMax(1);
      bar->SetValue(canClaim || task.Claimed ? 1 : 0);
    } else {
      bar->SetMax(max);
      bar->SetValue(std::min(task.Progress, max));
    }
  }
  if (auto* c = item->GetController("state")) c->SetSelectedIndex(static_cast<int>(state));
  auto* claim = item->Get<toolkit::Button>("_ClaimBtn");
  auto* go = item->Get<toolkit::Button>("_GoToBtn");
  if (claim) {
    claim->SetVisible(state == RowState::Claim);
    MText(*claim, "领取");
    // Holding the record by reference works because Data is not resized after Load.
    Rehook(claim, [this, &task, item] { Claim(task, *item); });
  }
  if (go) {
    go->SetVisible(state == RowState::GoTo);
    MText(*go, "前往");
    Rehook(go, [this, &task] { GoTo(task); });
  }
  if (auto* done = item->Get<toolkit::TextField>("doneLab")) MText(*done, "已领取");
}

void TaskWnd::Claim(TaskData& task, toolkit::Component& item) {
  if (!Exist() || task.Claimed) return;  // a second tap on the same row does nothing
  if (!TaskDataMgr::CanClaim(task)) {
    Refash();
    return;
  }
  // The record is marked claimed before any coin is paid, so a further tap stops at the first
  // check.
  int32_t reward = data_.Claim(task);
  engine::Vector2 from = AppParam::offxy;
  if (auto* icon = item.Find("icon")) from = icon->LocalToGlobal(icon->Size() * 0.5f);
  if (reward > 0) PayCoins(reward, from);
  if (auto* b = item.Get<toolkit::Button>("_ClaimBtn")) b->SetVisible(false);
  // Listed before the transition starts, so that no refresh redraws the row while it fades. With
  // two rows fading, the first callback removes its own id and its Refash returns early; the
  // second one rebuilds the list.
  hiding_.push_back(task.TaskID);
  int32_t id = task.TaskID;
  bool played = item.PlayTransition("Hidden", [this, id] {
    std::erase(hiding_, id);
    Refash();
  });
  if (!played) {
    // With no transition there is no callback to wait for. An id left in hiding_ would block each
    // refresh until the window is closed or opened again.
    std::erase(hiding_, id);
    Refash();
  }
}

void TaskWnd::PayCoins(int32_t coins, engine::Vector2 from) {
  // The coins are credited before they fly: leaving during the flight loses nothing.
  ++flights_;
  // Taken before the credit, and with flights_ already raised, so a counter refresh caused by the
  // credit still shows the old number. With 200 coins and a reward of 50 the counter stays at 200
  // until Landed brings it to 250.
  shownCoins_ = CoinNum;
  Msg::InComeCoins(coins);
  FlyCoins(from, CoinBtnPos, CoinIcon, [this] { Landed(); });
}

void TaskWnd::Landed() {
  // OnOpen sets flights_ to 0, so a flight begun before a reopening could otherwise take it to -1
  // on landing.
  flights_ = std::max(0, flights_ - 1);
  if (flights_ == 0 && Exist()) UIBase::RefashCoin(Msg::GetCoins());
}

void TaskWnd::RefashCoin(int32_t value) {
  if (flights_ > 0) {
    // Hold the counter where the flight started; Landed brings it up to date.
    if (CoinBtn && Exist()) CoinBtn->SetTitle(std::to_string(shownCoins_));
    return;
  }
  UIBase::RefashCoin(value);
}

void TaskWnd::GoTo(TaskData& task) {
  switch (ActionOf(TaskDataMgr::Kind(task))) {
    case GoAction::Video:
      Msg::ShowVideo([this](bool watched) {
        if (watched && Exist()) PayCoins(kVideoCoins, AppParam::offxy);
      });
      break;
    case GoAction::Share:
      Msg::Send(MsgID::OnShare);
      break;
    case GoAction::Youtube:
      Msg::Send(MsgID::OnYoutube);
      break;
    case GoAction::MoreGames:
      Msg::Send(MsgID::MoreGameOpen, CallbackBool([](bool) {}));
      Msg::UmengLog("OtherGame", "task jump");
      break;
    case GoAction::Close:
      // OnClose sends Play unless NoResume is set, which is how the player gets back to the game.
      Close();
      break;
  }
}

bool TaskWnd::OnClose() {
  bool resume = !NoResume;
  hiding_.clear();
  // With list_ empty, a late Refash returns before it touches the list.
  list_ = nullptr;
  tab_ = nullptr;
  UIBase::OnClose();
  if (resume) Msg::Send(MsgID::Play);
  return true;
}
