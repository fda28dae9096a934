// The whole application in a test with Dice Master entered: ads stood in for, boards and
// pieces laid out through the model, and drags and taps through the real input path.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "framework/app/StateDump.h"
#include "framework/bus/Msg.h"
#include "framework/store/PlayerPrefsMgr.h"
#include "framework/ui/UIRoot.h"
#include "games/dice/DeskView.h"
#include "games/dice/DiceMain.h"
#include "games/dice/DiceMgr.h"
#include "games/dice/model/DiceDataMgr.h"
#include "games/dice/model/FactoryMgr.h"
#include "games/dice/model/GlobalData.h"
#include "games/dice/model/StaticTool.h"
#include "platform/toolkit/Component.h"
#include "tests/app/AppWorld.h"
#include "tests/app/TestAds.h"
#include "tests/games/dice/DiceModelWorld.h"
#include "tests/support/BusSpy.h"

struct DiceWorld : AppWorld {
  explicit DiceWorld(const std::filesystem::path& prefsFile = {}, toolkit::IRasterizer* rasterizer = nullptr)
      : AppWorld(prefsFile, {}, TestAds::Install, rasterizer) {}

  Dice::DiceMgr& Mgr() { return *Dice::DiceMgr::inst; }
  Dice::DiceMain* Main() { return Mgr().Made(); }
  // Boots and enters the game; past the first game's tutorial unless asked for it.
  void Enter(bool tutorial = false) {
    ASSERT_TRUE(Boot());
    // The first launch opens the water game; the player comes to the dice from the main window.
    Msg::Send(MsgID::CloseWater);
    Seconds(0.5);
    if (!tutorial) PlayerPrefsMgr::SetInt(Dice::StaticTool::kGuideAKey, 1);
    Msg::Send(MsgID::OpenDiceWnd);
    Seconds(2.5);  // the start banner goes
  }
  // Rows Y = 0 ... 4 of five cells: "." empty, 1-7 a die. The views follow the model.
  void Board(const std::array<const char*, 5>& rows) {
    Dice::DiceDataMgr::Datas.Clear();
    DiceModelWorld::ForEachDie(rows, [](int32_t key, int32_t v) { Dice::DiceDataMgr::Place(key, v, 0); });
    Main()->Desk->Sync();
  }
  // The current piece becomes a single `a` or the pair (a, b) of rotation `type`.
  void Piece(int a, int b = 0, int type = 0) {
    Dice::DiceInfo* p = Dice::FactoryMgr::Current_();
    p->single = b == 0;
    p->a = a;
    p->b = b;
    p->type = type;
    p->IsSuper = false;
    p->SuperID1 = p->SuperID2 = 0;
    Main()->Factory->Cur.SetData(false);
  }
  engine::Vector2 Cell(int key) { return Main()->Desk->CellCenter(key); }
  engine::Vector2 DragFrom() { return Main()->Factory->Cur.DragFrom(); }
  // A drag in per-frame steps over `ms`.
  void Drag(engine::Vector2 from, engine::Vector2 to, int ms = 200) {
    world->Player().FingerDown(from);
    world->Frames(1);
    int steps = std::max(1, ms / 16);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(steps);
      world->Player().FingerMove(from + (to - from) * t);
      world->Frames(1);
    }
    world->Player().FingerUp(to);
    world->Frames(1);
  }
  // Drags the piece so that its left or upper die lands on `key`.
  void DropAt(int key) { Drag(DragFrom(), Cell(key)); }
  // Runs frames until nothing of the game runs any more (at most `limit` seconds).
  void Settle(double limit = 8) {
    for (int i = 0; i < static_cast<int>(limit * 60) && Mgr().Busy(); ++i) world->Frames(1);
  }
  bool WindowOpen(const char* name) {
    auto* layer = UIRoot::inst ? UIRoot::inst->UIRoot_ : nullptr;
    auto* o = layer ? layer->GetChild(name) : nullptr;
    return o && o->Visible();
  }
  toolkit::Object* Find(const char* path) { return stage->FindByPath(std::string("UIRoot/") + path); }
  void Click(const char* path) {
    auto* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    stage->Click(o);
    world->Frames(1);
  }
  nlohmann::json Dump() { return StateDump::Build()["dice"]; }
  static int Value(int key) { return DiceModelWorld::Value(key); }
};
