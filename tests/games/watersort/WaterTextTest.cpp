// Every text the water game shows, in every language, with the arguments the game passes: the
// level tips, the guide's steps, the tools' tips and the game's windows. None may leave a
// placeholder such as "{0}" unfilled.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "framework/lang/LgeMgr.h"
#include "framework/lang/MutilLge.h"
#include "games/watersort/GameOverWnd.h"
#include "platform/toolkit/Component.h"
#include "tests/games/watersort/WaterWorld.h"

namespace {

using WaterSort::GameParams;

class WaterTexts : public ::testing::Test {
 protected:
  WaterTexts() {
    MutilLge::Clear();
    EXPECT_TRUE(w.Boot());
  }
  ~WaterTexts() override { MutilLge::Clear(); }

  // Every text shown now, in every open window, that still holds a placeholder.
  void Scan(const std::string& where) {
    static const std::regex placeholder(R"(\{\d+\})");
    auto walk = [&](auto&& self, const toolkit::Object* o, const std::string& path) -> void {
      if (!o->Visible()) return;
      const std::string here = path + "/" + o->Name();
      const std::string text(o->Text());
      if (std::regex_search(text, placeholder)) found.insert(LgeMgr::Current() + " " + where + ": " + here + " = " + text);
      if (const auto* c = dynamic_cast<const toolkit::Component*>(o)) {
        for (const auto& child : c->Children()) self(self, child.get(), here);
      }
    };
    walk(walk, UIRoot::inst->UIRoot_, "");
  }
  toolkit::Object* Find(const std::string& path) { return UIRoot::inst->UIRoot_->Find(path); }
  bool Showing(const char* window) {
    auto* o = Find(window);
    return o && o->Visible();
  }

  WaterWorld w;
  std::set<std::string> found;
};

TEST_F(WaterTexts, NoTextOfTheGameLeavesAPlaceholderInAnyLanguage) {
  for (const LanguageInfo& lang : kLanguages) {
    LgeMgr::SetLanguage(lang.name);
    // The guide's eight steps, each with its own text and colour.
    w.StartLevel(2);
    for (int32_t step = 0; step < WaterSort::Guide::kSteps; ++step) {
      w.Game().OnWaterGuide(step);
      Scan("guide step " + std::to_string(step));
    }
    // Lasting and short level tips: shown at once, and again while "show" has brought them in.
    for (int32_t lv : {3, 4, 5, 6, 10, 100}) {
      w.StartLevel(lv);
      Scan("level " + std::to_string(lv));
      w.Seconds(0.4);
      Scan("level " + std::to_string(lv));
    }
    // The tools' tips: nothing to undo, a second extra bottle, a tool while a bottle pours.
    w.StartLevel(7);
    w.stage->Click(Find("GameWnd/_BackBtn"));
    w.Seconds(0.4);
    Scan("undo with nothing to undo");
    w.stage->Click(Find("GameWnd/_AddBtn"));
    w.stage->Click(Find("GameWnd/_AddBtn"));
    w.Seconds(0.4);
    Scan("a second extra bottle");
    auto r = WaterSort::Solver::Solve(w.Game().Ctrl->Group->GetSlots());
    ASSERT_TRUE(r.Solved());
    w.TapBottle(r.pours[0].from);
    w.TapBottle(r.pours[0].to);
    w.stage->Click(Find("GameWnd/_RefashBtn"));
    w.Seconds(0.3);
    Scan("a tool while a bottle pours");
    w.Settle();
    // The pause window of the water game.
    Msg::Send(MsgID::Pause);
    w.Seconds(0.6);
    ASSERT_TRUE(Showing("WaterPauseWnd"));
    Scan("pause");
    ASSERT_NE(Find("WaterPauseWnd/_BtmPanel/_CloseBtn"), nullptr);
    w.stage->Click(Find("WaterPauseWnd/_BtmPanel/_CloseBtn"));
    w.Seconds(0.6);
    // The level-complete window, and the chest of the fifteenth level above it.
    w.StartLevel(3);
    GameParams::RewardLv = 14;
    ASSERT_TRUE(w.Solve());
    w.Seconds(1.6);
    ASSERT_TRUE(Showing("GameOverWnd"));
    ASSERT_TRUE(Showing("WaterRewardWnd"));
    Scan("level complete and chest");
    w.Game().GameOverWnd_->WaterRewardWnd_->Claim();
    w.Seconds(2.5);
    Scan("level complete");
    w.stage->Click(Find("GameOverWnd/_NoThinkBtn"));
    w.Seconds(0.6);
  }
  EXPECT_TRUE(found.empty()) << [&] {
    std::string all;
    for (const auto& f : found) all += "\n  " + f;
    return std::to_string(found.size()) + " texts with a placeholder:" + all;
  }();
}

}  // namespace
