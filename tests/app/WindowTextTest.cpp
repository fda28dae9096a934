// Every window the player can open, in every language, with texts measured by the real text
// renderer: no text may leave its field, straddle the edge of a button, or keep a "{0}".
#include <gtest/gtest.h>


#include "framework/lang/LgeMgr.h"
#include "framework/ui/UIBase.h"
#include "platform/sdl/SdlRasterizer.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/TextField.h"
#include "tests/app/AppWorld.h"
#include "tests/app/WindowList.h"
#include "tests/app/WindowWalk.h"

namespace {

class WindowText : public ::testing::Test {
 protected:
  WindowText() : app({}, {}, {}, &raster) { EXPECT_TRUE(app.Boot()); }
  void CloseAll() {
    // A touch outside the screen keeps the idle watcher from opening its window mid-walk.
    app.world->Player().FingerDown({-50, -50});
    app.world->Frames(1);
    app.world->Player().FingerUp({-50, -50});
    auto open = UIRoot::inst->Data;
    for (IUI* ui : open) {
      if (auto* w = dynamic_cast<UIBase*>(ui)) w->Close();
    }
    app.Seconds(0.8);
  }
  sdl::SdlRasterizer raster;
  AppWorld app;
};

TEST_F(WindowText, EveryWindowInEveryLanguageKeepsItsTextsInsideTheirFields) {
  std::vector<std::unique_ptr<UIBase>> made;
  std::vector<std::string> problems;
  for (const auto& language : kLanguages) {
    std::string_view lang = language.name;
    LgeMgr::SetLanguage(lang);
    for (const auto& opener : Openers(made)) {
      opener.open();
      app.Seconds(1.0);
      toolkit::Component* view = nullptr;
      UIBase* top = UIRoot::inst->TopWindow();
      if (top && top->WndName() == opener.window) view = top->Wnd();
      if (!view) {
        problems.push_back(std::string(lang) + " " + opener.window + ": did not open on top (" +
                           (top ? top->WndName() : std::string("nothing")) + " is)");
      } else {
        for (auto& p : TextProblems(*view)) problems.push_back(std::string(lang) + " " + opener.window + "/" + p);
      }
      CloseAll();
    }
    made.clear();
  }
  std::string all;
  for (const auto& p : problems) all += p + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << all;
}

}  // namespace
