/*
 * Turns achievement and rank messages into toasts shown one after another, and lists the claimed
 * achievement levels in a window. A ChengjiuTip message is checked against the Shown map, stored,
 * reported to the game service and then queued; rank toasts join the same queue without being
 * remembered. ChengjiuTips holds that queue and one reusable view, with showing_ telling whether a
 * toast is running. The window does not use Shown: it builds its levels from the task list each
 * time its texts are filled.
 */
#include "progression/tasks/ChengjiuMgr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "framework/app/AppParam.h"
#include "framework/app/StateDump.h"
#include "framework/bridge/UserSDK.h"
#include "framework/bus/Msg.h"
#include "framework/effects/ParticleEffect.h"
#include "framework/lang/TextSetters.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/tables/TableRecords.h"
#include "framework/ui/UIRoot.h"
#include "platform/devices/Settings.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "progression/tasks/TaskDataMgr.h"

namespace {

constexpr float kToastSeconds = 2.4f;  // when the package has no "show" to time it

// Does nothing when the component or the controller is absent, so callers need no checks of their
// own.
void SetPage(toolkit::Component* c, const char* controller, int page) {
  if (auto* ctrl = c ? c->GetController(controller) : nullptr) ctrl->SetSelectedIndex(page);
}

}  // namespace

// ---------------------------------------------------------------- ChengjiuTips

ChengjiuTips::~ChengjiuTips() {
  // The layer owns the view; it is only ours to drop while the layer still exists.
  if (view_ && UIRoot::inst && !view_->IsDisposed()) view_->Dispose();
}

bool ChengjiuTips::Ensure() {
  // The view is built once and kept between toasts; it is built anew only if it was disposed in
  // the meantime.
  if (view_ && !view_->IsDisposed()) return true;
  view_ = nullptr;
  // Without a UI root there is nowhere to place the view. Next then leaves the queue as it is.
  if (!UIRoot::inst || !UIRoot::inst->UIRoot_) return false;
  toolkit::Package::Load("UI/WaterSort");
  auto view = toolkit::Package::Create<toolkit::Component>("WaterSort", "TipWnd");
  if (!view) {
    engine::log::Error("the achievement toast WaterSort/TipWnd cannot be made; no toasts");
    return false;
  }
  view->SetName("TipWnd");
  view->SetTouchable(false);
  view->SetOpaque(false);
  view->MakeFullScreen();
  view->SetPivot(0.5f, 0.5f, true);
  view->SetXY(AppParam::offxy);
  view->SetVisible(false);
  // The layer takes ownership here and view_ is only a plain pointer, which is why its uses
  // elsewhere check IsDisposed.
  view_ = UIRoot::inst->UIRoot_->Add(std::move(view));
  return view_ != nullptr;
}

void ChengjiuTips::Show(Toast toast) {
  // A toast still waiting for its turn takes the newer value of the same kind.
  for (auto& q : queue_) {
    // Any two rank toasts match, while achievement toasts must share the name. If level 2 of an
    // achievement is waiting and level 3 arrives, only level 3 is shown, in the place the older
    // one held. The toast on screen has already left the queue and is not changed.
    if (q.rank == toast.rank && (toast.rank || q.name == toast.name)) {
      q = std::move(toast);
      return;
    }
  }
  queue_.push_back(std::move(toast));
  // While a toast is showing, its end callback calls Next, so starting here as well would cut it
  // short.
  if (!showing_) Next();
}

void ChengjiuTips::Next() {
  // If the view cannot be made, the waiting toasts stay queued, and clearing showing_ lets the
  // next Show try again.
  if (queue_.empty() || !Ensure()) {
    showing_ = false;
    return;
  }
  showing_ = true;
  Toast t = std::move(queue_.front());
  queue_.pop_front();
  presented_.push_back(t.rank ? "rank " + std::to_string(t.rankNum) : t.name + " " + std::to_string(t.lv));
  Present(t);
  // Run at the end of the transition or of the timer. showing_ is cleared before Next, which sets
  // it again if another toast is waiting.
  auto done = [this] {
    if (view_ && !view_->IsDisposed()) view_->SetVisible(false);
    showing_ = false;
    Next();
  };
  // When the transition cannot play, a timer ends the toast; without a stage it ends at once. One
  // of the three ways must reach done, or showing_ would stay true and block the queue.
  if (!view_->PlayTransition("show", done)) {
    if (auto* stage = toolkit::Stage::Current()) stage->DelayedCall(kToastSeconds, done);
    else done();
  }
}

// The view is reused, so both branches set the pages and labels the other one may have changed;
// otherwise text from the last toast would remain. Called only after Ensure has succeeded.
void ChengjiuTips::Present(const Toast& t) {
  view_->SetVisible(true);
  view_->BringToFront();
  auto* tips = view_->Get<toolkit::Button>("tips");
  if (!tips) return;
  auto* lvLab = tips->Get<toolkit::TextField>("_LvLab");
  auto* pre = tips->Get<toolkit::TextField>("_PreLab");
  if (t.rank) {
    SetPage(tips, "Model", 1);
    SetPage(tips, "lv", 0);
    MTextFormat(*tips, "超越第{0}名", {std::to_string(t.rankNum)});
    if (lvLab) lvLab->SetText("");
    if (pre) {
      if (t.preScore > 0) MTextFormat(*pre, "排行榜前一名：{0}", {std::to_string(t.preScore)});
      else pre->SetText("");
    }
  } else {
    SetPage(tips, "Model", 0);
    MText(*tips, t.name);
    // The achievement name is also the name of its picture in the package, so renaming it in the
    // table needs a matching picture.
    tips->SetIcon("ui://WaterSort/" + t.name);
    if (lvLab) MTextFormat(*lvLab, "Lv.{0}", {std::to_string(t.lv)});
    if (pre) pre->SetText("");
    // The page is limited to 0 to 9 while the label shows the true level: level 12 reads Lv.12 on
    // page 9.
    SetPage(tips, "lv", std::clamp(t.lv, 0, 9));
    Msg::PlaySound("通用-成就");
  }
}

// ---------------------------------------------------------------- ChengjiuWnd

std::vector<std::pair<std::string, int32_t>> ChengjiuWnd::Levels() {
  std::vector<std::pair<std::string, int32_t>> levels;
  auto* list = dynamic_cast<MsgRstListTaskData*>(Msg::Send(MsgID::TaskList));
  // No reply, or one of another type, gives an empty list, and the window then hides its slots.
  if (!list) return levels;
  for (const TaskData* t : list->Result) {
    if (!t || !t->Data || t->Data->achievement.empty()) continue;
    const std::string& name = t->Data->achievement;
    // A linear search over a vector keeps the order of first appearance, which decides the slot
    // each achievement gets.
    auto it = std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.first == name; });
    if (it == levels.end()) {
      levels.emplace_back(name, -1);
      it = levels.end() - 1;
    }
    // With levels 1 and 2 claimed and 3 unclaimed the result is 2. Reaching a target is not
    // enough; the reward must have been claimed.
    if (t->Claimed && t->Data->lv > it->second) it->second = t->Data->lv;
  }
  return levels;
}

void ChengjiuWnd::OnOpen() {
  CanTouch();  // the back key checks that the window takes touches
  UIBase::OnOpen();
}

void ChengjiuWnd::ChangeLge() {
  SetTitle("成就！");
  auto* panel = Child<toolkit::Component>("Panel");
  if (!panel) return;
  auto levels = Levels();
  for (int32_t i = 0; i < kSlots; ++i) {
    auto* b = panel->Get<toolkit::Button>(std::to_string(i));
    if (!b) continue;
    // Slots beyond the list are hidden; achievements beyond kSlots have no button and are not
    // shown.
    if (i >= static_cast<int32_t>(levels.size())) {
      b->SetVisible(false);
      continue;
    }
    const auto& [name, level] = levels[static_cast<size_t>(i)];
    b->SetVisible(true);
    MText(*b, name);
    b->SetIcon("ui://WaterSort/" + name);
    if (auto* lv = b->Get<toolkit::TextField>("_LvLab")) {
      if (level > 0) MTextFormat(*lv, "Lv.{0}", {std::to_string(level)});
      else lv->SetText("");
    }
    // Three states are told apart: -1 is greyed without an effect, 0 is claimed but has no level
    // text, and above 0 the level is shown.
    SetPage(b, "Model", level > 0 ? 1 : 0);
    b->SetGrayed(level == -1);
    auto* group = b->Get<toolkit::Graph>("group");
    if (!group) continue;
    group->SetVisible(level != -1);
    if (level == -1) continue;
    // The texts can be filled again while the effect is still there, so it is replayed rather than
    // stacked with a second one.
    if (ParticleEffect* shown = ParticleEffect::HostedIn(*group)) {
      shown->Play();
    } else if (auto fx = ParticleEffect::Create("Effect/Block")) {
      // AddChildAt takes ownership, so only the returned pointer may be used afterwards. The index
      // puts the effect directly after the group.
      auto* placed =
          static_cast<ParticleEffect*>(b->AddChildAt(std::move(fx), b->GetChildIndex(group) + 1));
      placed->HostIn(*group);
      placed->Play();
    }
  }
}

// ---------------------------------------------------------------- ChengjiuMgr

ChengjiuMgr::ChengjiuMgr() = default;
// The registered dump function captures this, so it must be removed before the manager goes.
ChengjiuMgr::~ChengjiuMgr() { StateDump::Unregister("achievements"); }

std::string ChengjiuMgr::AchievementId(const std::string& name) {
  return devices::Settings::Get().Text("playGames.achievements." + name);
}

void ChengjiuMgr::InitMgr() {
  // Loaded before the tip handler is bound; otherwise an early tip would look new and its save
  // would overwrite the stored levels.
  LoadShown();
  Bind(MsgID::OpenChengjiu, [this](IMsg*) -> IMsgRst* {
    if (!Wnd) Wnd = std::make_unique<ChengjiuWnd>();
    Wnd->Open();
    return MsgRstInt::One();
  });
  Bind(MsgID::ChengjiuTip, &ChengjiuMgr::OnTip);
  Bind(MsgID::ShowScoreTip, &ChengjiuMgr::OnScoreTip);
  StateDump::Register("achievements", [this] {
    return nlohmann::json{{"shown", Shown}, {"toasting", Tips.Showing()}, {"queued", Tips.Queue().size()},
                          {"presented", Tips.Presented()}};
  });
}

void ChengjiuMgr::LoadShown() {
  Shown.clear();
  std::string stored = PlayerPrefsMgr::GetString(kShownKey);
  if (stored.empty()) return;
  // Parsing with exceptions turned off yields a discarded value for broken text, which the object
  // check then catches.
  auto doc = nlohmann::json::parse(stored, nullptr, false);
  if (!doc.is_object()) {
    engine::log::Warn("stored achievement toasts under \"{}\" are not readable; they start afresh", kShownKey);
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it->is_number_integer()) Shown[it.key()] = static_cast<int32_t>(it->get<int64_t>());
  }
}

void ChengjiuMgr::SaveShown() { PlayerPrefsMgr::SetString(kShownKey, nlohmann::json(Shown).dump()); }

IMsgRst* ChengjiuMgr::OnTip(IMsg* msg) {
  auto* m = dynamic_cast<MsgTaskData*>(msg);
  if (!m || !m->Value || !m->Value->Data) {
    engine::log::Warn("ChengjiuTip without a task; ignored");
    return MsgRstInt::One();
  }
  // The name is looked up by the task's kind, so it is shared by the rows of that kind.
  const std::string& name = TaskDataMgr::ChengjiuName(*m->Value);
  if (name.empty()) return MsgRstInt::One();
  int32_t lv = m->Value->Data->lv;
  auto it = Shown.find(name);
  // Each level of an achievement is toasted and reported once, across launches.
  if (it != Shown.end() && lv <= it->second) return MsgRstInt::One();
  // Recorded and stored before the report and the toast, so quitting while the toast waits does
  // not bring it back on the next launch.
  Shown[name] = lv;
  SaveShown();
  Report(name, lv);
  ChengjiuTips::Toast t;
  t.name = name;
  t.lv = lv;
  Tips.Show(std::move(t));
  return MsgRstInt::One();
}

IMsgRst* ChengjiuMgr::OnScoreTip(IMsg* msg) {
  auto* m = dynamic_cast<MsgInt*>(msg);
  if (!m) {
    engine::log::Warn("ShowScoreTip without a rank; ignored");
    return MsgRstInt::One();
  }
  ChengjiuTips::Toast t;
  t.rank = true;
  t.rankNum = m->Value;
  IMsgRst* pre = Msg::Send(MsgID::GetPreScore);
  // Without a reply the score is 0, and Present then leaves the line about the entry ahead empty.
  t.preScore = pre ? pre->L() : 0;
  Tips.Show(std::move(t));
  return MsgRstInt::One();
}

void ChengjiuMgr::Report(const std::string& name, int32_t lv) {
  std::string id = AchievementId(name);
  if (id.empty()) {
    engine::log::Info("achievement {} has no game-service id; shown without a report", name);
    return;
  }
  UserSDK* account = UserSDK::Current();
  if (!account) return;  // no game service: shown without a report
  // A levelled achievement reports its level as the step; level 0 has no steps and goes through
  // SetAchievement.
  if (lv != 0) account->SetAchievementStep(id, lv);
  else account->SetAchievement(id, 100);
}
