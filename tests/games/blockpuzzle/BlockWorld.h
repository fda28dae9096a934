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
#include "tests/app/TestAds.h"

namespace Els {

struct BlockWorld : AppWorld {
  explicit BlockWorld(const std::filesystem::path& prefs = {}, toolkit::IRasterizer* rasterizer = nullptr)
      : AppWorld(prefs, {}, TestAds::Install, rasterizer) {}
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
