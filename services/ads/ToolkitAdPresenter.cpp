#include "services/ads/ToolkitAdPresenter.h"

#include <cmath>

#include "framework/lang/MutilLge.h"
#include "platform/engine/Log.h"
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
  const char* titleKey;
  Color colour;
  const char* picture;  // panel art of the main window, when the package has it
};

constexpr GameLook kGames[] = {
    {"water", "倒水排序", Color::FromRGBA8(0x4f, 0x7c, 0xff), "ui://WaterSort/panel_water"},
    {"dice", "骰子大师", Color::FromRGBA8(0xff, 0x8a, 0x3d), "ui://WaterSort/panel_dice"},
    {"blockPuzzle", "积木拼图", Color::FromRGBA8(0x2e, 0xc4, 0x8c), "ui://WaterSort/panel_block"},
    {"blockMerge", "方块融合", Color::FromRGBA8(0xb0, 0x5c, 0xff), "ui://WaterSort/panel_merge"},
};

const GameLook& LookOf(const std::string& game) {
  for (const auto& g : kGames) {
    if (game == g.game) return g;
  }
  return kGames[0];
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

toolkit::TextField* Label(toolkit::Component& parent, const std::string& name, float x, float y, float w, float h, float size,
                          Color colour, std::string text) {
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
  if (toolkit::Package::FindPicture(look.picture)) {
    auto pic = std::make_unique<toolkit::Loader>();
    pic->SetXY(160, 250);
    pic->SetSize(400, 360);
    pic->SetFill(toolkit::LoaderFill::Scale);
    pic->SetTouchable(false);
    pic->SetUrl(look.picture);
    Add(*card_, std::move(pic));
  }
  Label(*card_, "tag", 80, 236, 140, 44, 26, Color::White(), Tr("广告", "Ad"));
  Label(*card_, "title", 80, 680, 560, 90, 56, Color::FromRGBA8(0x23, 0x2b, 0x45), Tr(look.titleKey, card.ad.title.c_str()));
  Label(*card_, "desc", 100, 780, 520, 90, 30, Color::FromRGBA8(0x5a, 0x66, 0x85), card.ad.text);
  Rect(*card_, 180, 900, 360, 110, look.colour, 55);
  Label(*card_, "play", 180, 900, 360, 110, 40, Color::White(), Tr("立即游戏", "Play now"));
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
  Label(*banner, "title", 24, 0, w - 48, h, std::min(34.0f, h * 0.4f), Color::FromRGBA8(0x23, 0x2b, 0x45),
        Tr("广告", "Ad") + " · " + Tr(look.titleKey, strip.ad.title.c_str()));
  banners_[strip.id] = banner;
}

void ToolkitAdPresenter::HideBanner(uint64_t id) {
  auto it = banners_.find(id);
  if (it == banners_.end()) return;
  if (!it->second->IsDisposed()) it->second->Dispose();
  banners_.erase(it);
}
