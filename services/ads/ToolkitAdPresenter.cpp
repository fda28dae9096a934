#include "services/ads/ToolkitAdPresenter.h"

#include <cmath>
#include <iterator>

#include "framework/app/GameCoreBase.h"
#include "framework/lang/MutilLge.h"
#include "platform/engine/Log.h"
#include "platform/engine/Player.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Loader.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "platform/toolkit/TextField.h"
#include "services/ads/AdsData.h"

namespace {

using toolkit::Color;

constexpr float kW = 720, kH = 1280;

struct GameLook {
  const char* game;
  int32_t tag;           // the game controller's tag; -1 for the sister app, which is always there
  const char* titleKey;
  const char* title;     // its English form, when the key is missing
  const char* lineKey;   // the one line under the title
  const char* line;      // its English form, when the key is missing
  Color colour;          // the colour of its main-window panel
  const char* picture;   // the panel's picture
};

constexpr GameLook kGames[] = {
    {"water", 0, "倒水排序", "Water Sort", "倒入颜色，直到每个瓶子只剩一种颜色", "Pour the colours until every bottle holds one",
     Color::FromRGBA8(0x2a, 0x86, 0xe0), "ui://WaterSort/pic_watersort"},
    {"dice", 6, "骰子大师", "Dice Master", "把骰子放上桌面，三个相同就合并", "Drop dice on the desk and merge three of a kind",
     Color::FromRGBA8(0x7a, 0x5a, 0xe0), "ui://WaterSort/pic_dice"},
    {"blockPuzzle", 1, "积木拼图", "Block Puzzle", "填满行和列，清空棋盘", "Fill rows and columns to clear the board",
     Color::FromRGBA8(0xe8, 0x62, 0x0c), "ui://WaterSort/pic_blockpuzzle"},
    {"blockMerge", 2, "方块融合", "Block Merge", "发射数字方块，无限合并", "Shoot numbered blocks and merge them without limit",
     Color::FromRGBA8(0xdd, 0x3f, 0x74), "ui://WaterSort/pic_blockmerge"},
    {"sister", -1, "螺母排序", "Nut Sort", "按颜色把螺母叠到螺栓上", "Stack the nuts by colour, one colour per bolt",
     Color::FromRGBA8(0x12, 0x97, 0x7b), "ui://WaterSort/pic_sister"},
};

// The game on screen: the one whose controller is playing or paused, or -2 when none is.
int32_t GameOnScreen() {
  for (const auto& g : kGames) {
    if (g.tag < 0) continue;
    const GameCoreBase* c = GameCoreBase::Find(g.tag);
    if (c && (c->Status() == GameCoreStatus::PLAYER || c->Status() == GameCoreStatus::STOP)) return g.tag;
  }
  return -2;
}

// A house ad promotes something the player can open and is not already playing: the game the
// network chose when that holds, else the next one in the collection's order, else the sister app.
const GameLook& LookOf(const std::string& game) {
  constexpr size_t n = std::size(kGames);
  size_t start = n - 1;
  for (size_t i = 0; i < n; ++i) {
    if (game == kGames[i].game) start = i;
  }
  int32_t playing = GameOnScreen();
  for (size_t k = 0; k < n; ++k) {
    const GameLook& g = kGames[(start + k) % n];
    if (g.tag < 0) return g;
    const GameCoreBase* c = g.tag == playing ? nullptr : GameCoreBase::Find(g.tag);
    if (c && c->Playable()) return g;
  }
  return kGames[n - 1];
}

std::string Tr(const char* key, const char* fallback) { return MutilLge::GetValue(key).value_or(fallback); }

template <typename T>
T* Add(toolkit::Component& parent, std::unique_ptr<T> child) {
  return parent.Add(std::move(child));
}

toolkit::Graph* Rect(toolkit::Component& parent, float x, float y, float w, float h, Color fill, float corner = 0) {
  auto g = std::make_unique<toolkit::Graph>();
  g->SetXY(x, y);
  g->SetSize(w, h);
  g->DrawRect(0, Color::Clear(), fill, corner);
  g->SetTouchable(false);
  return Add(parent, std::move(g));
}

// A package picture scaled into its box.
toolkit::Loader* Picture(toolkit::Component& parent, const char* url, float x, float y, float w, float h) {
  auto pic = std::make_unique<toolkit::Loader>();
  pic->SetXY(x, y);
  pic->SetSize(w, h);
  pic->SetFill(toolkit::LoaderFill::Scale);
  pic->SetTouchable(false);
  pic->SetUrl(url);
  return Add(parent, std::move(pic));
}

// A label that keeps inside its box in every language: one line (or `lines` > 1, wrapped), shrunk to fit.
toolkit::TextField* Label(toolkit::Component& parent, const std::string& name, float x, float y, float w, float h, float size,
                          Color colour, std::string text, int lines = 1) {
  auto t = std::make_unique<toolkit::TextField>();
  t->SetName(name);
  t->SetXY(x, y);
  t->SetSize(w, h);
  toolkit::TextFormat f;
  f.size = size;
  f.color = colour;
  f.align = toolkit::HAlign::Center;
  f.valign = toolkit::VAlign::Middle;
  t->SetFormat(f);
  t->SetSingleLine(lines <= 1);
  t->SetAutoSize(lines <= 1 ? toolkit::AutoSize::Shrink : toolkit::AutoSize::None);
  t->SetTouchable(false);
  t->SetText(std::move(text));
  return Add(parent, std::move(t));
}

}  // namespace

ToolkitAdPresenter::ToolkitAdPresenter(toolkit::Stage& stage) : stage_(stage) {}

ToolkitAdPresenter::~ToolkitAdPresenter() {
  if (layer_ && !layer_->IsDisposed()) layer_->Dispose();
}

toolkit::Component& ToolkitAdPresenter::Layer() {
  if (!layer_ || layer_->IsDisposed()) {
    auto layer = std::make_unique<toolkit::Component>();
    layer->SetName("AdLayer");
    layer->SetSize(kW, kH);
    layer->SetOpaque(false);  // only the card blocks; banners let touches through
    layer_ = stage_.Root().Add(std::move(layer));
  }
  layer_->BringToFront();
  return *layer_;
}

bool ToolkitAdPresenter::ShowCard(const devices::ads::AdCard& card, std::function<void(Outcome)> done) {
  if (card_) return false;
  toolkit::Component& layer = Layer();
  const GameLook& look = LookOf(card.ad.game);
  auto view = std::make_unique<toolkit::Component>();
  view->SetName("AdCard");
  view->SetSize(kW, kH);
  view->SetOpaque(true);  // the card covers and blocks the game
  card_ = layer.Add(std::move(view));
  Rect(*card_, 0, 0, kW, kH, Color{0.04f, 0.06f, 0.12f, 0.92f});
  Rect(*card_, 60, 220, 600, 840, Color::White(), 48);
  Rect(*card_, 60, 220, 600, 420, look.colour, 48);
  Rect(*card_, 60, 560, 600, 80, look.colour);  // squares the bottom of the coloured top
  if (toolkit::Package::FindPicture(look.picture)) Picture(*card_, look.picture, 160, 250, 400, 360);
  Label(*card_, "tag", 80, 236, 140, 44, 26, Color::White(), Tr("广告", "Ad"));
  Label(*card_, "title", 80, 680, 560, 90, 56, Color::FromRGBA8(0x23, 0x2b, 0x45), Tr(look.titleKey, look.title));
  Label(*card_, "desc", 100, 780, 520, 100, 30, Color::FromRGBA8(0x5a, 0x66, 0x85), Tr(look.lineKey, look.line), 2);
  Rect(*card_, 180, 900, 360, 110, look.colour, 55);
  Label(*card_, "play", 200, 900, 320, 110, 40, Color::White(), Tr("立即游戏", "Play now"));
  countdown_ = Label(*card_, "countdown", 560, 80, 100, 100, 44, Color::White(), std::to_string(card.seconds));
  reward_ = Label(*card_, "reward", 60, 1090, 600, 70, 36, Color::FromRGBA8(0xff, 0xd3, 0x4e), "");
  // The close button works at any time; before the countdown ends it forfeits the reward.
  auto close = std::make_unique<toolkit::Component>();
  close->SetName("close");
  close->SetXY(60, 80);
  close->SetSize(100, 100);
  close->SetOpaque(true);
  toolkit::Component* closeBtn = card_->Add(std::move(close));
  auto ring = std::make_unique<toolkit::Graph>();
  ring->SetSize(100, 100);
  ring->DrawEllipse(4, Color::White(), Color{1, 1, 1, 0.15f});
  ring->SetTouchable(false);
  closeBtn->Add(std::move(ring));
  Label(*closeBtn, "x", 0, 0, 100, 100, 48, Color::White(), "✕");
  closeBtn->OnClick([this](toolkit::EventContext&) { PressClose(); });

  done_ = std::move(done);
  seconds_ = std::max(0, card.seconds);
  rewarded_ = card.rewarded;
  shownAtMs_ = -1;  // starts at the next tick
  ending_ = false;
  return true;
}

void ToolkitAdPresenter::Tick(double nowMs) {
  nowMs_ = nowMs;
  if (!card_ || ending_) return;
  // The back key closes the card as its close button does (forfeiting an unearned reward).
  if (auto* player = engine::Player::Current(); player && player->Input().TakeBack()) {
    PressClose();
    return;
  }
  if (shownAtMs_ < 0) shownAtMs_ = nowMs;
  double left = seconds_ - (nowMs - shownAtMs_) / 1000.0;
  if (left > 0) {
    countdown_->SetText(std::to_string(static_cast<int>(std::ceil(left))));
    return;
  }
  countdown_->SetText("");
  if (rewarded_ && reward_->Text().empty()) reward_->SetText(Tr("奖励已获得！", "Reward earned!"));
  // A watched card closes by itself a moment after its countdown.
  if (nowMs - shownAtMs_ >= seconds_ * 1000.0 + 600) EndCard(Outcome::Watched);
}

void ToolkitAdPresenter::PressClose() {
  if (!card_ || ending_) return;
  bool over = shownAtMs_ >= 0 && nowMs_ - shownAtMs_ >= seconds_ * 1000.0;
  EndCard(over ? Outcome::Watched : Outcome::ClosedEarly);
}

void ToolkitAdPresenter::EndCard(Outcome outcome) {
  ending_ = true;
  card_->Dispose();
  card_ = nullptr;
  countdown_ = nullptr;
  reward_ = nullptr;
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(outcome);
}

void ToolkitAdPresenter::ShowBanner(const devices::ads::BannerStrip& strip) {
  HideBanner(strip.id);
  toolkit::Component& layer = Layer();
  auto scale = static_cast<float>(AdsData::DeviceScale);
  // House ads keep to the room the windows leave for banners: the top 190 and the bottom 110
  // units (a medium rectangle shrinks into it, keeping its shape).
  bool top = strip.edge == devices::ads::Edge::Top;
  float h = static_cast<float>(strip.size.height) * scale;
  float w = static_cast<float>(strip.size.width) * scale;
  float fit = std::min({1.0f, (top ? 190.0f : 110.0f) / std::max(h, 1.0f), kW / std::max(w, 1.0f)});
  h *= fit;
  w *= fit;
  float x = (kW - w) / 2;
  float y = top ? 0 : kH - h;
  const GameLook& look = LookOf(strip.ad.game);
  auto view = std::make_unique<toolkit::Component>();
  view->SetName("Banner" + std::to_string(strip.id));
  view->SetXY(x, y);
  view->SetSize(w, h);
  view->SetOpaque(false);
  view->SetTouchable(false);
  toolkit::Component* banner = layer.Add(std::move(view));
  Rect(*banner, 0, 0, w, h, Color::FromRGBA8(0xf4, 0xf7, 0xff));
  Rect(*banner, 0, 0, 12, h, look.colour);
  const Color ink = Color::FromRGBA8(0x23, 0x2b, 0x45);
  std::string title = Tr(look.titleKey, look.title);
  bool hasPicture = toolkit::Package::FindPicture(look.picture) != nullptr;
  auto picture = [&](float px, float py, float pw, float ph) {
    if (hasPicture) Picture(*banner, look.picture, px, py, pw, ph);
  };
  if (w >= h * 2.5f) {
    // A strip: the picture on the left, the tag and the title on one line each beside it.
    float pw = hasPicture ? h * 1.3f : 0;
    picture(20, h * 0.08f, pw, h * 0.84f);
    float tx = 28 + pw + 12;
    Label(*banner, "tag", tx, h * 0.08f, w - tx - 20, h * 0.3f, std::min(22.0f, h * 0.24f), look.colour, Tr("广告", "Ad"));
    Label(*banner, "title", tx, h * 0.36f, w - tx - 20, h * 0.56f, std::min(38.0f, h * 0.42f), ink, title);
  } else {
    // A box: the tag, the picture, the title on one line under it.
    Label(*banner, "tag", 20, 4, w - 32, h * 0.16f, std::min(22.0f, h * 0.13f), look.colour, Tr("广告", "Ad"));
    picture(20, h * 0.2f, w - 32, h * 0.52f);
    Label(*banner, "title", 20, h * 0.74f, w - 32, h * 0.22f, std::min(30.0f, h * 0.17f), ink, title);
  }
  banners_[strip.id] = banner;
}

void ToolkitAdPresenter::HideBanner(uint64_t id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  if (!it->second->IsDisposed()) it->second->Dispose();
  banners_.erase(it);
}
