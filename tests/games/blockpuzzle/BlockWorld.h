// Block Puzzle in the whole application on the project's resources, with the ad layer stood in
// for and helpers to drop pieces by touch and to write stored state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/ui/UIRoot.h"
#include "games/blockpuzzle/Els1010.h"
#include "games/blockpuzzle/ElsAddOneWnd.h"
#include "games/blockpuzzle/ElsParams.h"
#include "tests/app/AppWorld.h"

namespace Els {

// Stands in for the ad layer: a video is ready or not; every interstitial is answered at once.
class FakeAds final : public MessagerBase, public IMgr {
 public:
  static inline bool ready = true;
  static inline int interstitials = 0;
  void InitMgr() override {
    Bind(MsgID::HasVideo, [](IMsg*) -> IMsgRst* { return MsgRstBool::Get(ready); });
    Bind(MsgID::HasInterstitialVideo, [](IMsg*) -> IMsgRst* { return MsgRstBool::Get(false); });
    Bind(MsgID::ShowVideo, [](IMsg* m) -> IMsgRst* {
      if (auto* cb = dynamic_cast<MsgCallBackBool*>(m); cb && cb->Cb) cb->Cb(ready);
      return nullptr;
    });
    Bind(MsgID::ShowInterstitial, [](IMsg* m) -> IMsgRst* {
      ++interstitials;
      if (auto* cb = dynamic_cast<MsgCallBackBool*>(m); cb && cb->Cb) cb->Cb(true);
      return nullptr;
    });
  }
};

struct BlockWorld : AppWorld {
  explicit BlockWorld(const std::filesystem::path& prefs = {}, toolkit::IRasterizer* rasterizer = nullptr)
      : AppWorld(prefs, {}, [](AppComposition& c) {
          FakeAds::ready = true;
          FakeAds::interstitials = 0;
          c.mainManagers[4] = {"AdsCtrl", [] { return std::make_unique<FakeAds>(); }};
        }, rasterizer) {}
  Els1010& Game() { return *Els1010::inst; }
  ElsAddOneWnd& Wnd() { return *Game().Wnd_; }
  // Enters the game; `tutorial` false marks it as seen first.
  void Enter(bool tutorial = false) {
    if (!tutorial) PlayerPrefsMgr::SetInt(ElsParams::kGuideKey, 1);
    Msg::Send(MsgID::Start1010AddOne);
    Seconds(0.5);
  }
  // Drags the piece of `slot` so that its first cell lands on (x, y), and lets it settle.
  void Drop(int slot, int x, int y) {
    ElsGroupUI* g = Wnd().GetGroup(slot);
    if (!g) {
      ADD_FAILURE() << "no piece in slot " << slot;
      return;
    }
    const engine::Vector2 from = Wnd().SlotGlobal(slot);
    const engine::Vector2 to = Wnd().CellGlobal(x, y) - ElsGroupUI::TouchOffSetY - g->AnchorLocal();
    DragTo(from, to);
  }
  void DragTo(engine::Vector2 from, engine::Vector2 to) {
    world->Player().FingerDown(from);
    world->Frames(1);
    for (int i = 1; i <= 12; ++i) {
      world->Player().FingerMove(from + (to - from) * (static_cast<float>(i) / 12));
      world->Frames(1);
    }
    world->Player().FingerUp(to);
    world->Frames(1);
    Seconds(1.2);
  }
  bool Open(const char* name) {
    auto* o = UIRoot::inst->UIRoot_->GetChild(name);
    return o && o->Visible();
  }
  // The saved board of `cells` filled with colour 1, the rest free.
  static std::string BoardOf(const std::vector<CellPos>& cells) {
    ElsBoard b;
    for (CellPos c : cells) b.At(c.x, c.y) = {ElsStatus::FILL, 1};
    return b.SaveJson();
  }
  static void Stored(int slot, ElsPiece p) { PlayerPrefsMgr::SetInt(ElsParams::GroupKey(slot), EncodePiece(p)); }
  static int Key(int slot) { return PlayerPrefsMgr::GetInt(ElsParams::GroupKey(slot), -1); }
  void NoCoins() { Msg::UseCoin(Msg::GetCoins()); }
};

}  // namespace Els
