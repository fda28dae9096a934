/*
 * Draws a merge-block board and turns touches into messages for the game model. Touches on the
 * board or on the dragged shooter block end in OnTouchEnd, which sends a message, and a reply of 1
 * means the model accepted. The model's moves come back as step groups through RefashData, which
 * plays them as tweens on pooled block views and reports each finished step to its group. The grid
 * of views, the shooter CurBox and the last landed block are shared state. Delayed callbacks carry
 * the window's generation number, so those left over from an earlier opening do nothing to the
 * views.
 */
#include "games/blockmerge/Launch2048Wnd.h"

#include <algorithm>
#include <cmath>

#include "framework/app/AppParam.h"
#include "framework/app/MainScript.h"
#include "framework/core/Random.h"
#include "framework/bus/Msg.h"
#include "framework/effects/BurstEffects.h"
#include "framework/effects/Finger.h"
#include "framework/effects/PooledEffects.h"
#include "framework/effects/PopTxt.h"
#include "framework/lang/TextSetters.h"
#include "framework/pools/PoolsMgr.h"
#include "framework/tables/TableManagers.h"
#include "games/blockmerge/model/Launch2048Params.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "platform/toolkit/Transition.h"

namespace LaunchDrop2048 {

namespace {

constexpr const char* kPkg = "WaterSort";
constexpr float kPitch = static_cast<float>(LaunchBox::PITCH);
constexpr float kSize = static_cast<float>(LaunchBox::SIZE);

toolkit::Stage* StageNow() { return toolkit::Stage::Current(); }

// Gives a cell's top-left corner inside the board panel. Rows start 10 units down, so cell (2, 0)
// is at x = 2 * kPitch, y = 10.
engine::Vector2 CellXY(int32_t x, int32_t y) { return {static_cast<float>(x) * kPitch, static_cast<float>(y) * kPitch + 10}; }

// Seconds of a slide over d rows.
float SlideTime(int32_t d) {
  // Index 0 is a slide of one row, so d = 3 takes 0.12 s. Zero, negative and longer distances fall
  // through to 0.3 s.
  static constexpr float kTimes[] = {0.08f, 0.10f, 0.12f, 0.14f, 0.16f, 0.18f, 0.20f};
  return d >= 1 && d <= 7 ? kTimes[d - 1] : 0.3f;
}

// t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Scales `o` to `to` and back `times` times, `half` seconds each way, then runs `done`.
void Pulse(toolkit::Object* o, int32_t times, float to, float back, float half, std::function<void()> done) {
  // This ends the recursion: each round passes times - 1, and done runs once, after the last
  // shrink. Five rounds at half = 0.2 take 5 * 2 * 0.2 = 2 s. A count of zero or less runs done at
  // once.
  if (times <= 0) {
    if (done) done();
    return;
  }
  // The object is left at scale `back`, not at the scale it started with, so callers that keep it
  // must restore the scale themselves.
  o->TweenScale({to, to}, half)
      .SetEase({toolkit::EaseKind::Sine, toolkit::EaseDir::InOut})
      .OnComplete([o, times, to, back, half, done = std::move(done)]() mutable {
        o->TweenScale({back, back}, half)
            .SetEase({toolkit::EaseKind::Sine, toolkit::EaseDir::InOut})
            .OnComplete([o, times, to, back, half, done = std::move(done)]() mutable {
              // The callbacks are mutable so that done can be moved out of each capture and handed
              // on to the next round.
              Pulse(o, times - 1, to, back, half, std::move(done));
            });
      });
}

}  // namespace

// A missing controller or a page outside its range is ignored, so callers need not check whether a
// view has the controller they set.
void SetPage(toolkit::Controller* c, int32_t page) {
  if (c && page >= 0 && page < c->PageCount()) c->SetSelectedIndex(page);
}

// ---------------------------------------------------------------- one block's view

LaunchBoxUI::LaunchBoxUI(toolkit::Button* box) : Box(box) {
  IsCoin = box->GetController("IsCoin");
  ShowCtrl = box->GetController("show");
  MixCtrl = box->GetController("mix");
  Select = box->GetController("select");
  BomMask = box->GetController("BomMask");
  ShowStar = box->GetTransition("ShowStar");
  DropLight = box->GetTransition("DropLight");
  icon = box->Find("icon");
  ColorImg = box->Find("color");
  CoinImg = box->Get<toolkit::Image>("_CoinImg");
  mixColor = box->Get<toolkit::Image>("mixColor");
  // Scale and rotation tweens turn about the middle of the block, while its XY is still used as
  // the top-left corner, as in CellXY.
  box->SetPivot(0.5f, 0.5f);
}

// Sets the number, colour and coins but leaves position, scale and controller pages alone; Clean
// resets those. A view taken from the pool still has its old title and colour until this runs.
void LaunchBoxUI::Fill(const BigData& value, int32_t coins) {
  Value = value;
  Box->SetTitle(BoxNumManager::GetValue(value));
  SetColor(BoxColorManager::GetColor(value));
  SetCoins(coins);
}

// The icon gets the plain colour and ColorImg the shaded one. GetColor reads the icon, so a colour
// copied from one view to another is not shaded twice.
void LaunchBoxUI::SetColor(engine::Color c) {
  if (icon) icon->SetColor(c);
  if (ColorImg) ColorImg->SetColor(Shade(c));
}

// The icon serves as the store of the block's colour; without an icon the answer is white.
engine::Color LaunchBoxUI::GetColor() const { return icon ? icon->GetColor() : engine::Color::White(); }

void LaunchBoxUI::SetCoins(int32_t coins) {
  coin_num = coins;
  SetPage(IsCoin, coins > 0 ? 1 : 0);
}

void LaunchBoxUI::SetShow(int32_t page) { SetPage(ShowCtrl, page); }
void LaunchBoxUI::SetMix(int32_t page) { SetPage(MixCtrl, page); }
void LaunchBoxUI::SetSelect(bool on) { SetPage(Select, on ? 1 : 0); }
void LaunchBoxUI::SetBomMask(bool on) { SetPage(BomMask, on ? 1 : 0); }

void LaunchBoxUI::PlayShowStar() {
  if (ShowStar) ShowStar->Play();
}

void LaunchBoxUI::PlayDropLight() {
  if (DropLight) DropLight->Play();
}

// Runs both when a view is parked and when it is handed out again. It leaves the touch handlers in
// place, which is why Park also calls DropTouches.
void LaunchBoxUI::Clean() {
  // Tweens are stopped before the values are reset, as a running one would write its own position
  // or scale over them.
  Box->KillTweens();
  if (mixColor) mixColor->KillTweens();
  Box->SetXY(0, 0);
  Box->SetScale(1, 1);
  Box->SetRotation(0);
  Box->SetAlpha(1);
  Box->SetTouchable(true);
  SetCoins(0);
  SetShow(0);
  SetMix(0);
  SetSelect(false);
  SetBomMask(false);
}

// Takes off the three handlers added by MakeDraggable, so a view that becomes the shooter again
// does not collect a second set.
void LaunchBoxUI::DropTouches() {
  Box->Off(toolkit::EventType::TouchBegin);
  Box->Off(toolkit::EventType::TouchMove);
  Box->Off(toolkit::EventType::TouchEnd);
}

engine::Vector2 LaunchBoxUI::Center() const { return Box->LocalToGlobal({kSize / 2, kSize / 2}); }

void LaunchBoxUI::CollectCoin() {
  if (coin_num <= 0) return;
  const int32_t coins = coin_num;
  // The count is cleared before crediting, so a second call for the same block returns at the top
  // and pays nothing.
  SetCoins(0);
  // Credited now: the flight only shows where they go, so closing the game during it loses nothing.
  Msg::InComeCoins(coins);
  auto* stage = StageNow();
  if (!stage || !CoinImg) return;
  auto pic = toolkit::Package::Create<toolkit::Image>(kPkg, "zjm_zs_zhuanshi");
  if (!pic) return;
  const engine::Vector2 size = CoinImg->Size();
  const engine::Vector2 from = CoinImg->LocalToGlobal(size * 0.5f);
  pic->SetSize(size.x, size.y);
  pic->SetPivot(0.5f, 0.5f, true);
  pic->SetXY(from);
  pic->SetTouchable(false);
  // The flying picture hangs from the stage root rather than the block, so the block can be parked
  // or recoloured while the coin is still in the air.
  toolkit::Image* coin = stage->Root().Add(std::move(pic));
  coin->TweenScale({1.5f, 1.5f}, 0.5f);
  coin->TweenMove(from + engine::Vector2{70, 70}, 0.8f)
      .SetEase({toolkit::EaseKind::Cubic, toolkit::EaseDir::Out})
      .OnComplete([coin] {
        engine::Vector2 to = Launch2048Wnd::CoinPos;
        // The second leg runs at a constant average speed, distance divided by MainScript::Speed,
        // with a floor of 0.05 s for a coin that is already close to its goal.
        float seconds = engine::Vector2::Distance(coin->XY(), to) / static_cast<float>(MainScript::Speed);
        coin->TweenMove(to, std::max(0.05f, seconds))
            .SetEase({toolkit::EaseKind::Circ, toolkit::EaseDir::In})
            .OnComplete([coin] {
              Msg::PlaySound("2048-出现有钻石的方块");
              coin->Dispose();
            });
      });
}

// ---------------------------------------------------------------- the grid of views

BoxsUIMgr::~BoxsUIMgr() = default;

// Cells are stored column by column, so (1, 2) is at index MaxY + 2. Positions off the board give
// null, and callers rely on it: an unset selection of -1 simply finds no view.
LaunchBoxUI* BoxsUIMgr::Get(int32_t x, int32_t y) const {
  if (x < 0 || x >= MaxX || y < 0 || y >= MaxY) return nullptr;
  return boxs_[static_cast<size_t>(x * MaxY + y)];
}

// Overwrites the cell without parking the view that was there. The caller must keep hold of that
// view or park it, or it stays on screen without a cell.
void BoxsUIMgr::Set(int32_t x, int32_t y, LaunchBoxUI* ui) {
  if (x < 0 || x >= MaxX || y < 0 || y >= MaxY) return;
  boxs_[static_cast<size_t>(x * MaxY + y)] = ui;
}

// Counts placed blocks; the shooter and the landing preview come from the same pool but hold no
// cell until a shot puts the shooter in one.
int32_t BoxsUIMgr::GetCount() const {
  return static_cast<int32_t>(std::count_if(boxs_.begin(), boxs_.end(), [](const LaunchBoxUI* b) { return b; }));
}

// Returns the largest occupied row of the column, or -1 when it is empty, so adding 1 gives the
// landing row. With rows 0 to 2 filled it returns 2 and the next block lands in row 3.
int32_t BoxsUIMgr::GetBtmBoxY(int32_t column) const {
  for (int32_t y = MaxY - 1; y >= 0; --y) {
    if (Get(column, y)) return y;
  }
  return -1;
}

// Scans row by row, so the first gap found lies in the least filled column, the leftmost one on a
// tie. With column heights 2, 1, 3 and the rest at least 1, row 0 is full and the result is {1,
// 1}. A full board gives {0, 0}.
Cell BoxsUIMgr::GetMinNumChannel() const {
  for (int32_t y = 0; y < MaxY; ++y) {
    for (int32_t x = 0; x < MaxX; ++x) {
      if (!Get(x, y)) return {x, y};
    }
  }
  return {0, 0};
}

// Hands out a clean, visible view on top of its siblings. It is not in the grid yet: the caller
// fills it, places it and calls Set. A null parent means the board panel, and null is returned if
// the view cannot be made.
LaunchBoxUI* BoxsUIMgr::CreateBox(toolkit::Component* parent) {
  if (!parent) parent = panel_;
  LaunchBoxUI* ui = nullptr;
  if (!pool_.empty()) {
    ui = pool_.back();
    pool_.pop_back();
    if (ui->Box->Parent() != parent) {
      // A parked view stays a child of its last parent. RemoveChild hands over ownership and
      // AddChild takes it, so the button changes parent without being destroyed.
      if (auto owned = ui->Box->Parent()->RemoveChild(ui->Box)) parent->AddChild(std::move(owned));
    }
  } else {
    auto box = toolkit::Package::Create<toolkit::Button>(kPkg, "Box");
    if (!box) {
      engine::log::Error("WaterSort/Box cannot be made; a block has no view");
      return nullptr;
    }
    box->SetName("Box");
    // The parent component owns the button and all_ owns its wrapper. The grid and the pool hold
    // plain pointers into all_, valid until Reset.
    all_.push_back(std::make_unique<LaunchBoxUI>(parent->Add(std::move(box))));
    ui = all_.back().get();
  }
  ui->Clean();
  ui->Box->SetVisible(true);
  ui->Box->BringToFront();
  return ui;
}

// Returns a view to the pool. Callers need not clear its cell first, because each grid slot that
// points to it is emptied here. Null is allowed.
void BoxsUIMgr::Park(LaunchBoxUI* ui) {
  if (!ui) return;
  for (auto& b : boxs_) {
    if (b == ui) b = nullptr;
  }
  ui->Clean();
  ui->DropTouches();
  ui->Box->SetDraggable(false);
  ui->Box->SetXY(kParked, kParked);
  ui->Box->SetVisible(false);
  // A view must be in the pool once at most, otherwise two CreateBox calls would hand out the same
  // block.
  if (std::find(pool_.begin(), pool_.end(), ui) == pool_.end()) pool_.push_back(ui);
}

// Safe to call on an empty cell: Get yields null and Park ignores it. CreateBox in the window
// depends on this when it clears a cell before filling it.
void BoxsUIMgr::Dispose(int32_t x, int32_t y) {
  LaunchBoxUI* ui = Get(x, y);
  Set(x, y, nullptr);
  Park(ui);
}

void BoxsUIMgr::ResetSelect() {
  for (LaunchBoxUI* b : boxs_) {
    if (b) b->SetSelect(false);
  }
}

void BoxsUIMgr::ShowStar(int32_t x, int32_t y) {
  if (LaunchBoxUI* b = Get(x, y)) b->PlayShowStar();
}

// Invalidates each LaunchBoxUI pointer given out so far. Holders such as CurBox, landed_ and the
// preview must be dropped along with it, as OnClose does.
void BoxsUIMgr::Reset() {
  for (auto& ui : all_) {
    // The button is disposed through its wrapper, so this has to come before all_ is cleared.
    if (ui->Box && !ui->Box->IsDisposed()) ui->Box->Dispose();
  }
  all_.clear();
  pool_.clear();
  boxs_.fill(nullptr);
}

// ---------------------------------------------------------------- landing preview and highlight

void Launch2048Copy::CopyCurBox(Launch2048Wnd& wnd, const LaunchBoxUI& cur) {
  // The preview view is made on first use and then kept, with just its title and colour renewed
  // for each shooter. It never enters the grid, so it does not count as a block.
  if (!CopyCurBox_) {
    CopyCurBox_ = wnd.Boxes()->CreateBox();
    if (!CopyCurBox_) return;
    // The preview lies over the board and must not catch the touches meant for what is beneath it.
    CopyCurBox_->Box->SetTouchable(false);
    CopyCurBox_->Box->SetAlpha(0);
  }
  CopyCurBox_->Box->SetTitle(std::string(cur.Box->Title()));
  CopyCurBox_->SetColor(cur.GetColor());
}

void Launch2048Copy::SetXY(float x, float y) {
  if (!CopyCurBox_) return;
  // Each call restarts the 0.1 s delay, so while touch moves arrive faster than that the fade
  // waits, and the preview brightens once the finger rests. Alpha is not reset, so a preview
  // already visible just moves.
  FadeTw.Kill();
  CopyCurBox_->Box->SetXY(x, y);
  FadeTw = toolkit::TweenManager::HandleOf(CopyCurBox_->Box->TweenFade(0.55f, 0.2f).SetDelay(0.1f));
}

void Launch2048Copy::ResetCopyBox() {
  FadeTw.Kill();
  if (CopyCurBox_) CopyCurBox_->Box->SetAlpha(0);
}

Launch2048Graph::Launch2048Graph(toolkit::Component& wnd) {
  for (size_t i = 0; i < P.size(); ++i) {
    // Strips are looked up as p0, p1 and so on, one for each column index; a strip that is not
    // found is skipped.
    if (auto* strip = wnd.Get<toolkit::Component>("p" + std::to_string(i))) P[i] = strip->Find("color");
  }
  ResetGraph();
}

// All strips are cleared first, so at most one column is lit. An index out of range therefore just
// turns the highlight off.
void Launch2048Graph::SetGraph(int32_t index, engine::Color color) {
  ResetGraph();
  if (index < 0 || index >= static_cast<int32_t>(P.size()) || !P[static_cast<size_t>(index)]) return;
  // The colour's own alpha is made full so that the 0.2 set below alone decides how strong the
  // strip looks.
  color.a = 1;
  P[static_cast<size_t>(index)]->SetColor(color);
  P[static_cast<size_t>(index)]->SetAlpha(0.2f);
}

void Launch2048Graph::ResetGraph() {
  for (auto* p : P) {
    if (p) p->SetAlpha(0);
  }
}

// ---------------------------------------------------------------- swap selection

bool SwitchBox::TapBox(int32_t x, int32_t y) {
  // The first tap picks a block, tapping it again drops it, and a tap on another block completes
  // the pair. Tapping (1, 0) and then (3, 2) returns false, then true; tapping (1, 0) twice
  // returns false both times and leaves nothing chosen. X1 and X2 hold -1 while unset.
  if (X1 < 0) {
    X1 = x;
    Y1 = y;
  } else if (X1 == x && Y1 == y) {
    X1 = Y1 = -1;
  } else {
    X2 = x;
    Y2 = y;
  }
  return X1 >= 0 && X2 >= 0;
}

void SwitchBox::RefashSelectEffect(BoxsUIMgr& boxs) const {
  // Marks are rebuilt from nothing, so a dropped choice loses its mark. An unset choice of -1 is
  // off the grid and marks no view.
  boxs.ResetSelect();
  if (auto* a = boxs.Get(X1, Y1)) a->SetSelect(true);
  if (auto* b = boxs.Get(X2, Y2)) b->SetSelect(true);
}

// Swaps the two views on screen first and asks the model afterwards. The LaunchSwing reply decides
// whether the swap stays; without a 1 it is undone and the shop opens.
void SwitchBox::SwingBoxEffect(Launch2048Wnd& wnd, std::function<void()> cb) {
  BoxsUIMgr& boxs = *wnd.Boxes();
  LaunchBoxUI* a = boxs.Get(X1, Y1);
  LaunchBoxUI* b = boxs.Get(X2, Y2);
  // With a view missing nothing is swapped, but cb still runs, because it is what takes the tool
  // out of its SWING state.
  if (!a || !b) {
    Reset();
    if (cb) cb();
    return;
  }
  // Copies are needed because Reset below clears the members long before finish reads the cells.
  const int32_t x1 = X1, y1 = Y1, x2 = X2, y2 = Y2;
  boxs.Set(x1, y1, b);
  boxs.Set(x2, y2, a);
  Msg::PlaySound("2048-交换成功");
  const engine::Vector2 pa = a->Box->XY(), pb = b->Box->XY();
  a->Box->TweenRotate(a->Box->Rotation() + 360, 0.6f);
  a->Box->TweenMove(pb, 0.6f).OnComplete([a] {
    // The turn ends 360 degrees past its start, so the angle is set back to 0, which looks the
    // same and keeps later turns from adding up.
    a->Box->SetRotation(0);
    a->SetSelect(false);
  });
  b->Box->TweenRotate(b->Box->Rotation() + 360, 1.0f);
  b->Box->TweenMove(pa, 1.0f).OnComplete([b] {
    b->Box->SetRotation(0);
    b->SetSelect(false);
  });
  Reset();
  auto* stage = StageNow();
  const uint32_t gen = wnd.Generation();
  auto finish = [&wnd, gen, a, b, x1, y1, x2, y2, cb = std::move(cb)] {
    // If the window was closed during the wait, nothing is sent and cb is dropped.
    if (!wnd.Current(gen)) return;
    if (cb) cb();
    IMsgRst* r = Msg::Send(MsgID::LaunchSwing, x1, y1, x2, y2);
    if (r && r->I() == 1) return;
    // Not paid: the board keeps its blocks where they were, and the shop opens.
    BoxsUIMgr& grid = *wnd.Boxes();
    // The views go straight back to their old cells without a tween. A null reply counts as a
    // refusal too.
    grid.Set(x1, y1, a);
    grid.Set(x2, y2, b);
    a->Box->SetXY(CellXY(x1, y1));
    b->Box->SetXY(CellXY(x2, y2));
    Msg::Send(MsgID::OpenShop);
  };
  if (stage) {
    // 1.1 s lets the slower of the two flights, 1.0 s, end before the views may be put back.
    stage->DelayedCall(1.1f, std::move(finish));
  } else {
    finish();
  }
}

// ---------------------------------------------------------------- tool panel

LaunchTools::LaunchTools(Launch2048Wnd& wnd) {
  toolkit::Component* view = wnd.Wnd();
  UseToolsModel = view->GetController("UseTools");
  Panel = view->Get<toolkit::Component>("_ToolsPanel");
  if (Panel) {
    ToolsBtn = Panel->Find("_toolsBtn");
    ToolsTitle = Panel->Find("_toolsTitle");
    ToolsDescLab = Panel->Find("_toolsDescLab");
    Title = Panel->Find("title");
    ChangeSize = Panel->GetTransition("ChangeSize");
    Show = Panel->GetTransition("Show");
    Switch = Panel->GetTransition("Switch");
    Model = Panel->GetController("_Model");
    if (auto* close = Panel->Find("_toolsCloseBtn")) {
      close->OnClick([this](toolkit::EventContext&) {
        // The tool is put away first, then the hook clears a half-made swap choice. OnOpen sets
        // the hook after this constructor has run, hence the test at click time.
        Set(LaunchUseTools::NONE);
        if (ResetSwitch) ResetSwitch();
      });
    }
  }
}

// The controller's selected page is the one record of the armed tool, so the order of its pages
// must match the values of LaunchUseTools. Without the controller the answer is NONE.
LaunchUseTools LaunchTools::Get() const {
  return UseToolsModel ? static_cast<LaunchUseTools>(UseToolsModel->SelectedIndex()) : LaunchUseTools::NONE;
}

// Stores the tool as a controller page and dresses the panel for it. SWING has no branch of its
// own, so the panel keeps its swap texts and the looping Switch transition until NONE stops it.
void LaunchTools::Set(LaunchUseTools tool) {
  SetPage(UseToolsModel, static_cast<int32_t>(tool));
  if (tool == LaunchUseTools::SWITCH) {
    if (ToolsTitle) MText(*ToolsTitle, "点击任意两个方块");
    if (ToolsDescLab) MText(*ToolsDescLab, "交换位置");
    if (Title) MText(*Title, "交换");
    if (ToolsBtn) ToolsBtn->SetIcon("ui://WaterSort/dj_jiaohu");
    SetPage(Model, 1);
    if (Show) Show->Play();
    // The huge repeat count keeps the animation going until Stop is called.
    if (Switch) Switch->Play({}, 999999, 0);
  } else if (tool == LaunchUseTools::BOM) {
    if (ToolsTitle) MText(*ToolsTitle, "点击任意方块");
    if (ToolsDescLab) MText(*ToolsDescLab, "可以炸掉");
    if (Title) MText(*Title, "炸弹");
    SetPage(Model, 0);
    if (ToolsBtn) ToolsBtn->SetIcon("ui://WaterSort/dj_chuizi");
    if (Show) Show->Play();
    if (Switch) Switch->Stop(true, false);
  } else if (tool == LaunchUseTools::NONE) {
    if (Switch) Switch->Stop(true, false);
  }
}

void LaunchTools::OnUpdate(int32_t tick) {
  // The countdown also runs while no tool is armed, so a tool armed after a long pause gets its
  // first ChangeSize at the next update. After that, 7000 ticks must pass before another.
  Time -= tick;
  if (Time < 0 && Get() != LaunchUseTools::NONE) {
    if (ChangeSize && !ChangeSize->Playing()) ChangeSize->Play();
    Time = 7000;
  }
}

// ---------------------------------------------------------------- tool buttons

ToolsBtns::ToolsBtns(Launch2048Wnd& wnd) : wnd_(wnd) {
  toolkit::Component* view = wnd.Wnd();
  BomBtn = view->Get<toolkit::Button>("_BomBtn");
  SwitchBtn = view->Get<toolkit::Button>("_SwitchBtn");
  BackBtn = view->Get<toolkit::Button>("_BackBtn");
  LookAdsBtn = view->Get<toolkit::Button>("_LookAdsBtn");
  // The button lookups must come first, since this writes into their children.
  ChangeLge();
  if (BomBtn) {
    BomCtl = BomBtn->GetController("model");
    BomTran = BomBtn->GetTransition("show");
    BomBtn->OnClick([this](toolkit::EventContext&) { wnd_.ArmBom(); });
  }
  if (SwitchBtn) {
    SwitchCtrl = SwitchBtn->GetController("model");
    SwitchTran = SwitchBtn->GetTransition("show");
    SwitchBtn->OnClick([this](toolkit::EventContext&) { wnd_.ArmSwitch(); });
  }
  if (BackBtn) BackBtn->OnClick([this](toolkit::EventContext&) { wnd_.Undo(); });
  if (LookAdsBtn) LookAdsBtn->OnClick([this](toolkit::EventContext&) { wnd_.FreeCoins(); });
}

void ToolsBtns::ChangeLge() {
  for (toolkit::Button* b : {BomBtn, SwitchBtn}) {
    if (auto* desc = b ? b->Find("desc") : nullptr) MText(*desc, "免费[大]");
  }
}

void ToolsBtns::RefashTools(const Launch2048Params& params) {
  // A price of 0 selects page 1 and a real price page 0. The undo button has no such controller
  // and just shows its number.
  SetPage(BomCtl, params.BOM_COIN() == 0 ? 1 : 0);
  SetPage(SwitchCtrl, params.SWITCH_COIN() == 0 ? 1 : 0);
  if (BomBtn) BomBtn->SetTitle(std::to_string(params.BOM_COIN()));
  if (SwitchBtn) SwitchBtn->SetTitle(std::to_string(params.SWITCH_COIN()));
  if (BackBtn) BackBtn->SetTitle(std::to_string(params.BACK_COIN()));
  if (LookAdsBtn) LookAdsBtn->SetTitle(std::to_string(Launch2048Wnd::kFreeCoins));
}

void ToolsBtns::OnUpdate(bool canBack) {
  auto enable = [](toolkit::Button* b, bool on) {
    if (!b) return;
    b->SetTouchable(on);
    b->SetGrayed(!on);
    b->SetAlpha(on ? 1.0f : 0.5f);
  };
  enable(BackBtn, canBack);
  enable(LookAdsBtn, Msg::HasVideo());
  // The flags keep a hint repeating: each time the transition ends, the next update starts it
  // again, until GuideUnTips clears them.
  if (isSwitchTops && SwitchTran && !SwitchTran->Playing()) SwitchTran->Play();
  if (isBomTops && BomTran && !BomTran->Playing()) BomTran->Play();
}

// Picks one of the two buttons by chance and sets its flag; OnUpdate does the playing. While a
// hint is running no further one is chosen.
void ToolsBtns::GuideTips() {
  if ((BomTran && BomTran->Playing()) || (SwitchTran && SwitchTran->Playing())) return;
  if (::Random::Range(0, 2) == 0) {
    isBomTops = true;
  } else {
    isSwitchTops = true;
  }
}

void ToolsBtns::GuideUnTips() {
  // The flags are cleared along with the transitions, since OnUpdate would otherwise start them
  // again.
  isBomTops = isSwitchTops = false;
  if (BomTran) BomTran->Stop(true, false);
  if (SwitchTran) SwitchTran->Stop(true, false);
}

// ---------------------------------------------------------------- the window

Launch2048Wnd::Launch2048Wnd() = default;
Launch2048Wnd::~Launch2048Wnd() {
  // OnClose empties Boxs, so this does work only when the window is destroyed while still open.
  if (Boxs) Boxs->Reset();
}

void Launch2048Wnd::OnOpen() {
  // Callbacks that kept the previous number now fail their Current check, so a tween or delayed
  // call from the last opening cannot touch the new board.
  ++generation_;
  blockCount_ = 0;
  toolkit::Component* view = Wnd();
  CoinPos = CoinBtnPos;
  PauseBtn = view->Get<toolkit::Button>("_PauseBtn");
  if (PauseBtn) PauseBtn->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::Pause); });
  TaskBtn = view->Get<toolkit::Button>("_TaskBtn");
  if (TaskBtn) {
    Redstatus = TaskBtn->GetController("redstatus");
    TaskBtn->OnClick([](toolkit::EventContext&) { Msg::Send(MsgID::LaunchTaskOpen); });
  }
  MaxScoreLab = view->Get<toolkit::TextField>("_MaxScoreLab");
  MaxGroup = view->Get<toolkit::Component>("_MaxGroup");
  ScoreLab = std::make_unique<VqCommon::UILable>(view->Find("_ScoreLab"));
  ComboNum = view->Get<toolkit::TextField>("_ComboNum");
  ComboEff = view->GetTransition("ComboEff");
  ShowStart = view->GetTransition("ShowStart");
  OnGuide = view->GetController("OnGuide");
  if (auto* good = view->Get<toolkit::Component>("good")) {
    Goods = {good->GetTransition("show"), good->GetTransition("show2"), good->GetTransition("show3")};
  }
  BoxRoot = view->Get<toolkit::Component>("_BoxRoot");
  BoxPanel_ = view->Get<toolkit::Component>("_BoxPanel");
  BoxTouch = view->Get<toolkit::Component>("_BoxTouch");
  // Returning here leaves Boxs null, the state that OnUpdate and the touch handlers test before
  // they do anything.
  if (!BoxRoot || !BoxPanel_ || !BoxTouch) {
    engine::log::Error("LaunchWnd lacks _BoxRoot, _BoxPanel or _BoxTouch; the board cannot be shown");
    return;
  }
  Boxs = std::make_unique<BoxsUIMgr>(BoxPanel_);
  CopyMgr = {};
  BoxTouch->On(toolkit::EventType::TouchBegin, [this](toolkit::EventContext& c) { Preview(c.Position()); });
  BoxTouch->On(toolkit::EventType::TouchMove, [this](toolkit::EventContext& c) { Preview(c.Position()); });
  BoxTouch->On(toolkit::EventType::TouchEnd, [this](toolkit::EventContext& c) { OnTouchEnd(c.Position()); });
  // The panel's global corner and column width are measured once here. ColumnAt and SetFinger
  // depend on them, so the panel must not move or be resized while the window is open.
  const engine::Vector2 origin = BoxPanel_->LocalToGlobal({0, 0});
  MinOffSetX = origin.x;
  MinOffSetY = origin.y;
  SingleWidth = BoxPanel_->Width() / 5;
  GraphMgr = std::make_unique<Launch2048Graph>(*view);
  LaunchTools_ = std::make_unique<LaunchTools>(*this);
  LaunchTools_->ResetSwitch = [this] {
    SwitchTools.Reset();
    if (Boxs) SwitchTools.RefashSelectEffect(*Boxs);
  };
  SwitchTools.Reset();
  ToolsBtns_ = std::make_unique<ToolsBtns>(*this);
  ForgetLanded();
  CurBox = nullptr;
  // The board opens locked; touches are ignored until it is unlocked through SetCanTouch or
  // CanTouch.
  CanTouch_ = false;
  DragCurBox = false;
  SaveData.fill(0);
  UIBase::OnOpen();
}

void Launch2048Wnd::ChangeLge() {
  if (ToolsBtns_) ToolsBtns_->ChangeLge();
  if (LaunchTools_) {
    LaunchUseTools t = LaunchTools_->Get();
    // Setting the same tool again rewrites the panel texts in the new language. NONE and SWING
    // write no texts, so they are left alone.
    if (t == LaunchUseTools::SWITCH || t == LaunchUseTools::BOM) LaunchTools_->Set(t);
  }
}

void Launch2048Wnd::Close() {
  if (!Exist()) return;
  OnClose();
}

bool Launch2048Wnd::OnClose() {
  // The number changes before anything is torn down, so a callback that fires during or after
  // closing finds itself out of date.
  ++generation_;
  Finger::Stop();
  CopyMgr.FadeTw.Kill();
  // The preview belongs to Boxs, so the pointer is dropped before Reset disposes of the view. The
  // tweens that move these views are killed beforehand for the same reason.
  CopyMgr.CopyCurBox_ = nullptr;
  CurBoxTw.Kill();
  if (Boxs) Boxs->Reset();
  Boxs.reset();
  CurBox = nullptr;
  landed_ = nullptr;
  ToolsBtns_.reset();
  LaunchTools_.reset();
  GraphMgr.reset();
  ScoreLab.reset();
  BoxRoot = BoxPanel_ = BoxTouch = nullptr;
  MaxScoreLab = nullptr;
  MaxGroup = nullptr;
  ComboNum = nullptr;
  ComboEff = ShowStart = nullptr;
  OnGuide = nullptr;
  Goods = {};
  PauseBtn = TaskBtn = nullptr;
  Redstatus = nullptr;
  blockCount_ = 0;
  return UIBase::OnClose();
}

bool Launch2048Wnd::OnUpdate(int32_t tick) {
  if (!Exist() || !Boxs) return false;
  // Undo is offered while a landed block is remembered and the model also agrees for that cell.
  if (ToolsBtns_) ToolsBtns_->OnUpdate(CanBack && Ctrl && Ctrl->CanBack(PreX, PreY));
  if (LaunchTools_) LaunchTools_->OnUpdate(tick);
  if (ScoreLab) ScoreLab->OnUpdate(tick);
  return false;
}

void Launch2048Wnd::Block(bool on) {
  if (!Exist()) return;
  // Locks are counted, so each Block(true) needs its Block(false). With two doublings running the
  // count is 2; the first to end leaves 1 and the board stays locked, the second unlocks it. The
  // floor at 0 keeps a surplus release from cancelling the next lock.
  blockCount_ = std::max(0, blockCount_ + (on ? 1 : -1));
  if (blockCount_ > 0) {
    DisTouch();
  } else {
    CanTouch();
  }
}

// ---------------------------------------------------------------- labels

void Launch2048Wnd::Refash(const Launch2048Params& params, bool withTools) {
  if (!Exist()) return;
  if (ScoreLab) ScoreLab->SetValue(params.Score(), 0, nullptr, nullptr, 60, 20);
  // The best is redrawn here only while the current score equals it. Showing a best above the
  // score takes a direct call to SetMaxScore.
  if (params.Score() == params.MaxScore) SetMaxScore(params);
  if (withTools) RefashTools(params);
}

void Launch2048Wnd::SetMaxScore(const Launch2048Params& params) {
  if (!MaxScoreLab) return;
  MaxScoreLab->SetText(params.MaxScore.ToShortNum(5));
  // The pill behind the best follows the text's width, centred where it was built.
  if (MaxGroup) {
    // The centre is taken before the width changes, otherwise the pill would drift. With the
    // centre at 200 and a text 100 wide, the width is 196 and x becomes 102; a text 50 wide would
    // give 146 and is raised to 180.
    const float centre = MaxGroup->X() + MaxGroup->Width() / 2;
    const float w = std::clamp(MaxScoreLab->TextSize().x + 96, 180.0f, 320.0f);
    MaxGroup->SetSize(w, MaxGroup->Height());
    MaxGroup->SetX(centre - w / 2);
    if (auto* bg = MaxGroup->Find("bg")) bg->SetSize(w, bg->Height());
  }
}

void Launch2048Wnd::RefashTools(const Launch2048Params& params) {
  if (ToolsBtns_) ToolsBtns_->RefashTools(params);
}

void Launch2048Wnd::ShowTaskRed(int32_t n) {
  if (!Exist()) return;
  SetPage(Redstatus, n > 0 ? 1 : 0);
  if (n > 0 && TaskBtn) TaskBtn->SetTitle(std::to_string(n));
}

void Launch2048Wnd::NeedGood(int32_t n) {
  // 5 gets the first praise, 6 the second, and 7 or more share the third.
  if (!Exist() || n < 5) return;
  if (n == 5) {
    if (Goods[0]) Goods[0]->Play();
    Msg::PlaySound("通用-good");
  } else if (n == 6) {
    if (Goods[1]) Goods[1]->Play();
    Msg::PlaySound("通用-great");
  } else {
    if (Goods[2]) Goods[2]->Play();
    Msg::PlaySound("通用-perfect");
  }
}

void Launch2048Wnd::OnComNum(int32_t n) {
  // The combo shows from 4 upwards, so the smallest text is "cx4".
  if (!Exist() || n <= 3) return;
  if (ComboEff) ComboEff->Play();
  if (ComboNum) ComboNum->SetText("cx" + std::to_string(n));
  Msg::PlaySound("2048-连击");
}

void Launch2048Wnd::PlayShowStart() {
  if (ShowStart) ShowStart->Play();
}

void Launch2048Wnd::SetCanTouch(bool on) {
  CanTouch_ = on;
  // SaveData counts the score texts already shown on each cell; clearing it makes the next text
  // start at the lowest position again.
  SaveData.fill(0);
}

// ---------------------------------------------------------------- the shooter and the board's views

void Launch2048Wnd::MakeDraggable(LaunchBoxUI* ui) {
  ui->Box->SetDraggable(true);
  ui->Box->On(toolkit::EventType::TouchBegin, [this, ui](toolkit::EventContext&) {
    // The handlers compare with CurBox because a view that has been shot or replaced may still
    // have them. The flag lets OnDragEnd tell a real drag of the shooter from a stray touch end.
    if (CurBox == ui) DragCurBox = true;
  });
  ui->Box->On(toolkit::EventType::TouchMove, [this, ui](toolkit::EventContext& c) {
    if (CurBox != ui) return;
    // The entry or return slide must stop here, or it would pull the block away from the finger.
    CurBoxTw.Kill();
    Preview(c.Position());
  });
  ui->Box->On(toolkit::EventType::TouchEnd, [this, ui](toolkit::EventContext& c) {
    if (CurBox == ui) OnDragEnd(c.Position());
  });
}

// Shows the model's next block in the shooter. An existing shooter is kept unless forced is set;
// then the same view is refilled, and its touch handlers are not added again.
void Launch2048Wnd::RefashBox(const Launch2048Ctrl& ctrl, bool forced) {
  if (!Exist() || !Boxs || !ctrl.CtrlBox) return;
  if (CurBox && !forced) return;
  if (!CurBox) {
    CurBox = Boxs->CreateBox(BoxRoot);
    if (!CurBox) return;
    MakeDraggable(CurBox);
  }
  CurBox->Fill(ctrl.CtrlBox->Score, ctrl.CtrlBox->CoinNum);
  CurBox->SetShow(0);
  CurBoxTw.Kill();
  // The block starts 80 units lower and slides to its resting place in 0.1 s. CurBoxPos records
  // that place for SlideBack and Undo.
  CurBox->Box->SetXY(0, 80);
  CurBoxTw = toolkit::TweenManager::HandleOf(CurBox->Box->TweenMove({0, 0}, 0.1f).SetEase(toolkit::Ease::Linear()));
  CurBoxPos = {0, 0};
  // This has to follow Fill, as the preview copies the title and colour from the view.
  CopyMgr.CopyCurBox(*this, *CurBox);
  if (CurBox->coin_num > 0) Msg::PlaySound("2048-出现有钻石的方块");
}

// Makes views for board cells that have none, such as after loading a board. Cells that already
// have a view are skipped, even if the model's value there differs.
void Launch2048Wnd::BtmBox(Launch2048Ctrl& ctrl) {
  if (!Boxs) return;
  for (int32_t x = 0; x < BoxsUIMgr::MaxX; ++x) {
    for (int32_t y = 0; y < BoxsUIMgr::MaxY; ++y) {
      const LaunchBox* b = ctrl.At(x, y);
      if (!b || Boxs->Get(x, y)) continue;
      LaunchBoxUI* ui = Boxs->CreateBox();
      if (!ui) return;
      ui->Fill(b->Score, b->CoinNum);
      ui->Box->SetXY(CellXY(x, y));
      Boxs->Set(x, y, ui);
    }
  }
}

void Launch2048Wnd::CreateBox(const LaunchBox& box, int32_t x, int32_t y) {
  if (!Boxs) return;
  // The old view is parked first; Set alone would leave it on screen beneath the new one.
  Boxs->Dispose(x, y);
  LaunchBoxUI* ui = Boxs->CreateBox();
  if (!ui) return;
  ui->Fill(box.Score, box.CoinNum);
  ui->Box->SetXY(CellXY(x, y));
  Boxs->Set(x, y, ui);
  Msg::PlaySound("2048-出现有钻石的方块");
}

void Launch2048Wnd::UIDestroy(int32_t x, int32_t y) {
  if (!Boxs) return;
  LaunchBoxUI* ui = Boxs->Get(x, y);
  if (!ui) return;
  // The burst reads position and colour from the view, and Dispose moves the view away, so the
  // effect comes first.
  ColorBox::Get(ui->Center(), ui->GetColor());
  Boxs->Dispose(x, y);
}

void Launch2048Wnd::BomDestroy(int32_t x, int32_t y) {
  if (!Boxs) return;
  LaunchBoxUI* ui = Boxs->Get(x, y);
  if (!ui) {
    engine::log::Info("没找到!!!");
    return;
  }
  // The cell is freed at once, so the model can move another block into it while this view plays
  // out. The view shrinks for 0.2 s, pulses for 2 s and is then parked.
  Boxs->Set(x, y, nullptr);
  ui->SetBomMask(true);
  const uint32_t gen = generation_;
  ui->Box->TweenScale({0.9f, 0.9f}, 0.2f)
      .SetEase({toolkit::EaseKind::Sine, toolkit::EaseDir::InOut})
      .OnComplete([this, ui, gen] {
        Pulse(ui->Box, 5, 1.1f, 0.9f, 0.2f, [this, ui, gen] {
          if (!Current(gen) || !Boxs) return;
          ColorBox::Get(ui->Center(), ui->GetColor());
          Boxs->Park(ui);
        });
      });
}

// Plays a doubling: the block pulses, a ten times larger copy with the new value shrinks onto it,
// then the block takes that value. It runs 0.15 + 5 * 0.3 + 0.5 = 2.15 s, and input stays locked
// all that time.
void Launch2048Wnd::BigDouble(const LaunchBox& box, int32_t x, int32_t y) {
  if (!Boxs) return;
  LaunchBoxUI* ui = Boxs->Get(x, y);
  if (!ui) return;
  Block(true);
  const uint32_t gen = generation_;
  // Value and coins are copied because the callbacks run long after the reference passed in may
  // have changed.
  const BigData value = box.Score;
  const int32_t coins = box.CoinNum;
  ui->Box->TweenScale({0.9f, 0.9f}, 0.15f).OnComplete([this, ui, gen, value, coins, x, y] {
    Pulse(ui->Box, 5, 1.1f, 0.9f, 0.15f, [this, ui, gen, value, coins, x, y] {
      // No Block(false) is needed when the window has closed, because closing already set the
      // count to 0.
      if (!Current(gen) || !Boxs) return;
      LaunchBoxUI* copy = Boxs->CreateBox();
      if (!copy) {
        // Leaving without this release would keep the board locked.
        Block(false);
        return;
      }
      copy->Fill(value, coins);
      copy->Box->SetXY(CellXY(x, y));
      copy->Box->SetTouchable(false);
      copy->Box->SetScale(10, 10);
      copy->Box->TweenScale({1, 1}, 0.5f)
          .SetEase({toolkit::EaseKind::Back, toolkit::EaseDir::In})
          .OnComplete([this, ui, copy, gen, value, coins] {
            if (!Current(gen) || !Boxs) return;
            Boxs->Park(copy);
            // Pulse ends at 0.9, so the full size is restored by hand.
            ui->Box->SetScale(1, 1);
            ui->Fill(value, coins);
            ColorBox::Get(ui->Center(), ui->GetColor());
            Block(false);
          });
    });
  });
}

void Launch2048Wnd::ShowStar(const std::vector<Cell>& cells) {
  if (!Boxs) return;
  for (const Cell& c : cells) Boxs->ShowStar(c.x, c.y);
}

// ---------------------------------------------------------------- playing the step groups

void Launch2048Wnd::ForgetLanded() {
  // After this Undo returns early and the undo button is greyed at the next update. It runs after
  // each undo and whenever a merge starts or a tool is tapped on the board, since the landed block
  // may no longer match the remembered cell.
  CanBack = false;
  PreX = PreY = -1;
  landed_ = nullptr;
}

void Launch2048Wnd::RefashData(std::vector<LaunchStepGroup*>& groups) {
  // Called repeatedly by the owner of the list: a group is played in Begin, watched in Update
  // until no steps are left, and given back to its pool in End.
  for (size_t i = 0; i < groups.size();) {
    LaunchStepGroup* g = groups[i];
    switch (g->Status) {
      case LaunchStatus::Begin:
        g->LockStep();
        PlayGroup(*g);
        ++i;
        break;
      case LaunchStatus::Update:
        // Finished steps are removed here, outside the walk in PlayGroup, and the group is
        // unlocked once none remain.
        g->TrueRemove();
        if (g->Count() == 0) g->UnLockStep();
        ++i;
        break;
      case LaunchStatus::End:
        // i is not advanced, because erasing moves the next group into this place.
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
        PoolsMgr::Reset(g);
        break;
    }
  }
}

void Launch2048Wnd::PlayGroup(LaunchStepGroup& group) {
  // Stays true up to the first merge, so a group with several merges plays one sound and shows one
  // score text.
  bool first = true;
  // The steps are copied: finishing one may not touch the list while it is walked.
  for (size_t i = 0; i < group.Steps.size(); ++i) {
    const ILaunchStep step = group.Steps[i];
    if (const auto* move = std::get_if<MoveStep>(&step)) {
      PlayMove(group, *move);
    } else {
      PlayMix(group, std::get<MixStep>(step), first);
      first = false;
    }
  }
}

namespace {

// A finished step leaves its group once the group is still the one that was played.
auto Finisher(LaunchStepGroup& group, int32_t id) {
  return [g = &group, serial = group.Serial(), id] {
    // Groups are pooled, so the same address may later hold other steps; a changed serial tells
    // the two apart.
    if (g->Serial() == serial && !g->Reseted) g->Remove(id);
  };
}

}  // namespace

void Launch2048Wnd::PlayMove(LaunchStepGroup& group, const MoveStep& step) {
  auto finish = Finisher(group, step.Id);
  LaunchBoxUI* ui = nullptr;
  if (step.IsNew) {
    ui = CurBox;
    if (ui) {
      ui->SetShow(1);
      ui->Box->SetDraggable(false);
      // CellXY is in panel coordinates, so the shooter has to move from BoxRoot to the panel
      // before it is placed.
      if (ui->Box->Parent() != BoxPanel_) {
        if (auto owned = ui->Box->Parent()->RemoveChild(ui->Box)) BoxPanel_->AddChild(std::move(owned));
      }
      CurBoxTw.Kill();
    }
  } else {
    ui = Boxs->Get(step.X, step.Y);
    Boxs->Set(step.X, step.Y, nullptr);
  }
  if (!ui) {
    engine::log::Warn("Block Merge: no view moves from ({}, {}); the step is skipped", step.X, step.Y);
    // The step must be reported even though nothing moves, or its group would never run empty.
    finish();
    return;
  }
  // The grid changes at the start of the slide, not on arrival, so later steps already find the
  // view in its new cell.
  Boxs->Set(step.ToX, step.ToY, ui);
  ui->Box->SetXY(CellXY(step.X, step.Y));
  const uint32_t gen = generation_;
  // Blocks slide towards row 0, so the distance is Y - ToY: from row 6 to row 2 it is 4 rows and
  // 0.14 s.
  ui->Box->TweenMove(CellXY(step.ToX, step.ToY), SlideTime(step.Y - step.ToY))
      .SetEase({toolkit::EaseKind::Sine, toolkit::EaseDir::In})
      .OnComplete([this, ui, step, gen, finish] {
        // Reported before the generation check, so the group can finish even if the window has
        // closed meanwhile.
        finish();
        if (!Current(gen)) return;
        if (step.IsNew) {
          ui->SetShow(0);
          ui->DropTouches();
          // Emptying the shooter lets the next RefashBox make a new one. The cell and view
          // recorded below are what Undo checks against.
          if (CurBox == ui) CurBox = nullptr;
          PreX = step.ToX;
          PreY = step.ToY;
          landed_ = ui;
          CanBack = true;
        }
        Msg::PlaySound("2048-发射（未合成）");
        if (!step.NextEquip) {
          auto* pop = ShootPop::Get();
          pop->SetValue(ui->Box->LocalToGlobal({kSize / 2, kSize}));
          ui->PlayDropLight();
        }
      });
}

// Merges a neighbour m into the view t, which stays. The title goes blank at once, the new number
// appears at 0.1 s, the colour changes from 0.2 to 0.3 s, and m is parked at 0.3 s.
void Launch2048Wnd::PlayMix(LaunchStepGroup& group, const MixStep& step, bool first) {
  auto finish = Finisher(group, step.Id);
  ForgetLanded();
  LaunchBoxUI* t = Boxs->Get(step.X, step.Y);
  if (!t) {
    engine::log::Warn("Block Merge: no view at ({}, {}) to merge into; the step is skipped", step.X, step.Y);
    finish();
    return;
  }
  t->CollectCoin();
  // Dir counts from 1, while the offset tables and the mix pages count from 0.
  const int32_t dir = static_cast<int32_t>(step.Dir) - 1;
  const int32_t mx = step.X + Box2048::OffSetX[dir], my = step.Y + Box2048::OffSetY[dir];
  LaunchBoxUI* m = nullptr;
  // A neighbour row of MaxY lies just past the board: that block was never placed and is still the
  // shooter, so it is parked directly.
  if (my < BoxsUIMgr::MaxY) {
    m = Boxs->Get(mx, my);
    if (m) {
      m->SetShow(2);
      m->SetMix(dir);
      // The absorbed view goes behind its siblings, so t covers it.
      BoxPanel_->SetChildIndex(m->Box, 0);
      m->CollectCoin();
      if (m->mixColor) {
        m->mixColor->SetColor(m->GetColor());
        m->mixColor->SetSize(kSize, 219);
        m->mixColor->TweenResize({kSize, 70}, 0.4f);
      }
    }
  } else if (CurBox) {
    CurBox->CollectCoin();
    Boxs->Park(CurBox);
    CurBox = nullptr;
  }
  t->Box->SetTitle("");
  if (first) Msg::PlaySound("2048-发射（合成）");
  const engine::Color from = t->GetColor();
  const engine::Color to = BoxColorManager::GetColor(step.EndScore);
  const BigData end = step.EndScore;
  t->Value = end;
  const uint32_t gen = generation_;
  const Cell cell{step.X, step.Y};
  auto* stage = StageNow();
  if (!stage) {
    // Without a stage there are no timers, so the final look is set at once. Coins are 0 because
    // CollectCoin has just paid them.
    t->Fill(end, 0);
    if (m) Boxs->Park(m);
    finish();
    return;
  }
  stage->DelayedCall(0.1f, [this, t, end, first, cell, gen] {
    if (!Current(gen)) return;
    t->Box->SetTitle(BoxNumManager::GetValue(end));
    t->Box->TweenScale({1.2f, 1.2f}, 0.1f).SetEase(toolkit::Ease::Linear()).OnComplete([this, t, end, first, cell, gen] {
      if (!Current(gen)) return;
      Msg::Send(MsgID::SetVibrator, 5, 170);
      t->Box->TweenScale({1, 1}, 0.05f).SetEase(toolkit::Ease::Linear());
      if (!first) return;
      int32_t& pops = SaveData[static_cast<size_t>(cell.x * BoxsUIMgr::MaxY + cell.y)];
      // Texts on the same cell stack upwards, 25 units apart: offsets run 19, -6, -31. SetCanTouch
      // resets the count.
      engine::Vector2 at = t->Center() + engine::Vector2{0, 19.0f - 25.0f * static_cast<float>(pops)};
      ++pops;
      PopTxt::Get(Wnd()->GlobalToLocal(at), "+" + BoxNumManager::GetValue(end), 0.5f, 1, Wnd(), true);
    });
  });
  // A plain 0 to 1 tween supplies the blend factor for Lerp, so both views are coloured from one
  // source.
  auto& colour = stage->Tweens().Numbers({0}, {1}, 0.1f).SetDelay(0.2f).SetEase(toolkit::Ease::Linear());
  colour.OnUpdate([this, t, m, from, to, gen](const toolkit::Tweener& tw) {
    if (!Current(gen)) return;
    engine::Color c = Lerp(from, to, tw.Value().x);
    t->SetColor(c);
    if (m && m->mixColor) m->mixColor->SetColor(c);
  });
  stage->DelayedCall(0.3f, [this, m, mx, my, gen, finish] {
    finish();
    if (!Current(gen) || !m || !Boxs) return;
    // The cell is cleared only if m is still there; another block may have moved in during the 0.3
    // s.
    if (Boxs->Get(mx, my) == m) Boxs->Set(mx, my, nullptr);
    Boxs->Park(m);
  });
}

// ---------------------------------------------------------------- touches

int32_t Launch2048Wnd::ColumnAt(engine::Vector2 pos) const {
  if (SingleWidth <= 0) return -1;
  // floor rather than a cast keeps touches left of the board out: -0.3 columns gives -1, where
  // truncation would give 0. The result can also exceed the last column, so callers check both
  // ends.
  return static_cast<int32_t>(std::floor((pos.x - MinOffSetX) / SingleWidth));
}

void Launch2048Wnd::HidePreview() {
  if (GraphMgr) GraphMgr->ResetGraph();
  CopyMgr.ResetCopyBox();
}

void Launch2048Wnd::Preview(engine::Vector2 pos) {
  if (!CanTouch_ || Tool() != LaunchUseTools::NONE || !Boxs) return;
  const int32_t col = ColumnAt(pos);
  if (CurBox && col >= 0 && col < BoxsUIMgr::MaxX) {
    // The block would land just past the last occupied row. If the column is full there is no such
    // row and the preview is hidden.
    const int32_t row = Boxs->GetBtmBoxY(col) + 1;
    if (row < BoxsUIMgr::MaxY) {
      const engine::Vector2 xy = CellXY(col, row);
      CopyMgr.SetXY(xy.x, xy.y);
      if (GraphMgr) GraphMgr->SetGraph(col, CurBox->GetColor());
      return;
    }
  }
  HidePreview();
}

Cell Launch2048Wnd::NearestBlock(engine::Vector2 pos) const {
  Cell best{-1, -1};
  float bestD = 0;
  const engine::Vector2 local = BoxPanel_->GlobalToLocal(pos);
  for (int32_t x = 0; x < BoxsUIMgr::MaxX; ++x) {
    for (int32_t y = 0; y < BoxsUIMgr::MaxY; ++y) {
      LaunchBoxUI* ui = Boxs->Get(x, y);
      if (!ui) continue;
      const engine::Vector2 c = ui->Box->XY() + engine::Vector2{SingleWidth / 2, SingleWidth / 2};
      // The distance is the larger of the two axis offsets, so 30 across and 80 down counts as 80.
      // There is no upper limit: a tap anywhere picks some block, and {-1, -1} means the board is
      // empty.
      const float d = std::max(std::abs(c.x - local.x), std::abs(c.y - local.y));
      if (best.x < 0 || d < bestD) {
        best = {x, y};
        bestD = d;
      }
    }
  }
  return best;
}

void Launch2048Wnd::OnTouchEnd(engine::Vector2 pos) {
  if (!CanTouch_ || !Boxs) return;
  CurBoxTw.Kill();
  const LaunchUseTools tool = Tool();
  if (tool == LaunchUseTools::NONE) {
    const int32_t col = ColumnAt(pos);
    if (col >= 0 && col < BoxsUIMgr::MaxX) {
      IMsgRst* r = Msg::Send(MsgID::LaunchKey, col);
      if (r && r->I() == 1) {
        // Input is locked only when the model accepts the shot. OnDragEnd reads this flag to learn
        // whether the block left.
        CanTouch_ = false;
        Msg::PlaySound("2048-发射");
      }
    }
    HidePreview();
    return;
  }
  // A swap is being played; further taps wait until its callback sets NONE.
  if (tool == LaunchUseTools::SWING) return;
  Finger::PlayQuanTx(pos);
  const Cell target = NearestBlock(pos);
  ForgetLanded();
  if (target.x < 0) return;
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Tools, 1, true);
  if (tool == LaunchUseTools::BOM) {
    // The tool is put away before the message goes out, so the board returns to normal play
    // whatever the reply is.
    SetTool(LaunchUseTools::NONE);
    IMsgRst* r = Msg::Send(MsgID::LaunchBoming, target.x, target.y);
    if (!r || r->I() != 1) Msg::Send(MsgID::OpenShop);
    return;
  }
  if (SwitchTools.TapBox(target.x, target.y)) {
    SetTool(LaunchUseTools::SWING);
    // The marks are drawn now because SwingBoxEffect clears the chosen cells.
    SwitchTools.RefashSelectEffect(*Boxs);
    Msg::Send(MsgID::CompleteTask, TaskType::LJ_Switch, 1, true);
    SwitchTools.SwingBoxEffect(*this, [this] { SetTool(LaunchUseTools::NONE); });
    return;
  }
  SwitchTools.RefashSelectEffect(*Boxs);
}

void Launch2048Wnd::SlideBack(float seconds) {
  if (!CurBox) return;
  CurBoxTw.Kill();
  CurBoxTw = toolkit::TweenManager::HandleOf(CurBox->Box->TweenMove(CurBoxPos, seconds));
}

void Launch2048Wnd::OnDragEnd(engine::Vector2 pos) {
  if (!DragCurBox) return;
  DragCurBox = false;
  OnTouchEnd(pos);
  const int32_t col = ColumnAt(pos);
  // On a shot PlayMove takes over the block's movement, so it must not be pulled back; a release
  // off the board or a refused shot slides it home.
  if (col >= 0 && col < BoxsUIMgr::MaxX && !CanTouch_) return;  // shot
  SlideBack(0.3f);
}

LaunchUseTools Launch2048Wnd::Tool() const { return LaunchTools_ ? LaunchTools_->Get() : LaunchUseTools::NONE; }

void Launch2048Wnd::SetTool(LaunchUseTools tool) {
  if (LaunchTools_) LaunchTools_->Set(tool);
}

void Launch2048Wnd::ArmBom() {
  // The bomb may replace an armed SWITCH, which is why the swap choice is cleared below, but not a
  // swap that is already being played.
  if (!Boxs || Boxs->GetCount() == 0 || Tool() == LaunchUseTools::SWING) return;
  IMsgRst* r = Msg::Send(MsgID::LaunchBom);
  if (!r || r->I() != 1) {
    Msg::Send(MsgID::OpenShop);
    return;
  }
  SwitchTools.Reset();
  SwitchTools.RefashSelectEffect(*Boxs);
  Msg::PlaySound("2048-炸弹");
  SetTool(LaunchUseTools::BOM);
}

void Launch2048Wnd::ArmSwitch() {
  // A swap needs two blocks and can be armed only while no other tool is.
  if (!Boxs || Tool() != LaunchUseTools::NONE || Boxs->GetCount() <= 1) return;
  IMsgRst* r = Msg::Send(MsgID::LaunchSwitch);
  if (!r || r->I() != 1) {
    Msg::Send(MsgID::OpenShop);
    return;
  }
  Msg::PlaySound("2048-交换");
  SetTool(LaunchUseTools::SWITCH);
  SwitchTools.Reset();
}

void Launch2048Wnd::Undo() {
  // The landed view must still stand in the remembered cell; if it has moved or been replaced
  // there is nothing to take back.
  if (!Boxs || PreX < 0 || !landed_ || Boxs->Get(PreX, PreY) != landed_) return;
  if (Ctrl && !Ctrl->CanBack(PreX, PreY)) return;  // the board is not still yet
  // The model is asked before any view changes, so a refusal leaves the board as it is.
  IMsgRst* r = Msg::Send(MsgID::LaunchBack, PreX, PreY);
  if (!r || r->I() != 1) {
    Msg::Send(MsgID::OpenShop);
    return;
  }
  LaunchBoxUI* ui = landed_;
  // The global position is read before the change of parent and converted afterwards, so the block
  // starts its way back from where it was seen.
  const engine::Vector2 global = ui->Box->LocalToGlobal({0, 0});
  if (auto owned = BoxPanel_->RemoveChild(ui->Box)) BoxRoot->AddChild(std::move(owned));
  ui->Box->SetXY(BoxRoot->GlobalToLocal(global));
  // The shooter that followed the landed block is given up, since the returning block takes its
  // place.
  if (CurBox && CurBox != ui) Boxs->Park(CurBox);
  Boxs->Set(PreX, PreY, nullptr);
  CurBox = ui;
  // The handlers were dropped on landing, so they are added again here.
  MakeDraggable(ui);
  CurBoxTw.Kill();
  CurBoxTw = toolkit::TweenManager::HandleOf(ui->Box->TweenMove(CurBoxPos, 1.0f));
  CopyMgr.CopyCurBox(*this, *ui);
  ForgetLanded();
  Msg::PlaySound("2048-撤销");
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Tools, 1, true);
  Msg::Send(MsgID::CompleteTask, TaskType::LJ_BackTools, 1, true);
}

void Launch2048Wnd::FreeCoins() {
  const int32_t amount = kFreeCoins;
  engine::Vector2 start = AppParam::offxy;
  if (ToolsBtns_ && ToolsBtns_->LookAdsBtn) {
    start = ToolsBtns_->LookAdsBtn->LocalToGlobal(ToolsBtns_->LookAdsBtn->Size() * 0.5f);
  }
  const uint32_t gen = generation_;
  Msg::ShowVideo([this, gen, amount, start](bool watched) {
    if (!watched) return;
    if (!Current(gen)) {
      // With the window gone there is no flight, but the coins are still paid.
      Msg::InComeCoins(amount);
      return;
    }
    Msg::PlayLoopBeizer(start, CoinPos, [this, gen, amount] {
      // The payment stands outside the generation check, so closing during the flight does not
      // cost the reward; only the button title needs the window.
      Msg::InComeCoins(amount);
      if (Current(gen) && ToolsBtns_ && ToolsBtns_->LookAdsBtn) ToolsBtns_->LookAdsBtn->SetTitle(std::to_string(kFreeCoins));
    }, CoinIcon, 1.6f, "ui://WaterSort/zjm_zs_zhuanshi");
  });
}

// ---------------------------------------------------------------- hints and the guide

void Launch2048Wnd::SetFinger(int32_t column, int32_t count) {
  // Points into row 5 of the column. The 10 matches the row offset in CellXY, and the 60 on both
  // axes moves from the cell's corner into the cell.
  Finger::OnTouch({MinOffSetX + static_cast<float>(column) * kPitch + 60, MinOffSetY + 5 * kPitch + 10 + 60}, nullptr,
                  count, 1);
}

void Launch2048Wnd::NoClockForLongTme() {
  if (!Boxs) return;
  // Points at the column with the first free cell, which is the least filled one.
  SetFinger(Boxs->GetMinNumChannel().x, 1);
}

void Launch2048Wnd::GuideTips() {
  if (ToolsBtns_) ToolsBtns_->GuideTips();
}

void Launch2048Wnd::GuideUnTips() {
  if (ToolsBtns_) ToolsBtns_->GuideUnTips();
}

void Launch2048Wnd::SetGuideMode(bool on) {
  SetPage(OnGuide, on ? 1 : 0);
  // The guide's veil dims the top bar; the score and the best (both 0 at the first game) step
  // aside rather than sit under it.
  if (ScoreLab && ScoreLab->Label) ScoreLab->Label->SetVisible(!on);
  if (MaxScoreLab) MaxScoreLab->SetVisible(!on);
  if (MaxGroup) MaxGroup->SetVisible(!on);
}

void Launch2048Wnd::PlayGuide(const char* lab, const char* lab2, const char* transition, std::function<void()> done) {
  if (!Exist()) return;
  SetGuideMode(true);
  if (auto* l = Wnd()->Find("GuideLab")) MText(*l, lab);
  if (auto* l2 = Wnd()->Find("GuideLab2")) MText(*l2, lab2);
  PlayExitGuide(transition, std::move(done));
}

void Launch2048Wnd::PlayExitGuide(const char* transition, std::function<void()> done) {
  if (!Exist()) return;
  const uint32_t gen = generation_;
  auto then = [this, gen, done = std::move(done)] {
    if (Current(gen) && done) done();
  };
  // If the transition cannot be played, the callback runs at once so that the guide does not
  // stall.
  if (!Wnd()->PlayTransition(transition, then)) then();
}

void Launch2048Wnd::GuideDispose() {
  if (!Exist()) return;
  toolkit::Component* view = Wnd();
  // guide1 stands for the whole set: once it is gone, a second call just switches the guide mode
  // off.
  if (view->GetChild("guide1")) {
    for (const char* n : {"guide1", "guide2", "guide3", "GuideLab", "GuideLab2", "GuideLab3", "GuideLab4"}) {
      if (auto* o = view->GetChild(n)) o->Dispose();
    }
  }
  SetGuideMode(false);
}

// ---------------------------------------------------------------- for the driver

bool Launch2048Wnd::Idle() const {
  // The parent test rules out a shooter already on its way into the board, and the tween test one
  // that is still sliding into place.
  return Exist() && CanTouch_ && CurBox && CurBox->Box->Parent() == BoxRoot && !CurBoxTw.Active() &&
         Tool() == LaunchUseTools::NONE && blockCount_ == 0;
}

std::array<engine::Vector2, 5> Launch2048Wnd::ColumnTaps() const {
  std::array<engine::Vector2, 5> taps{};
  if (!BoxPanel_) return taps;
  for (int32_t x = 0; x < 5; ++x) {
    // Gives the middle of each column at the height of row 3, in the global coordinates that
    // ColumnAt expects. Without a panel the points are all zero.
    taps[static_cast<size_t>(x)] = BoxPanel_->LocalToGlobal({static_cast<float>(x) * kPitch + kSize / 2, 3 * kPitch});
  }
  return taps;
}

}  // namespace LaunchDrop2048
