// Controllers switch pages; gears make each page's values of the children.
#include <gtest/gtest.h>

#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Loader.h"
#include "platform/toolkit/TextField.h"
#include "tests/platform/toolkit/ToolkitWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using toolkit::GearType;

// Six gears on two children hang on one controller, so a single page switch has to move all of
// them together. Gear values are keyed by page index: "a" is 0, "b" is 1 and "c" is 2.
TEST(Controller, GearsOfEveryKindFollowThePage) {
  ToolkitWorld w;
  ASSERT_TRUE(toolkit::Package::Load("Sample"));
  auto* panel = w.AddBox(0, 0, 400, 400);
  auto* c = panel->AddController("state", {"a", "b", "c"});
  auto* child = panel->Add(std::make_unique<toolkit::TextField>());
  // Position and text are set before the gears are added; they are the values expected back on a
  // page for which a gear holds none.
  child->SetXY(10, 20);
  child->SetText("first");
  auto* icon = panel->Add(std::make_unique<toolkit::Loader>());
  child->AddGear(GearType::XY, *c).SetValue(1, {200, 220});
  child->AddGear(GearType::Text, *c).SetText(1, "second");
  // The four numbers are alpha, rotation, grayed and touchable: on page "c" the child is half
  // transparent, turned by 45 degrees, grayed and deaf to touches.
  child->AddGear(GearType::Look, *c).SetValue(2, {0.5f, 45, 1, 0});
  child->AddGear(GearType::Color, *c).SetValue(1, {1, 0, 0, 1});
  // Display takes a list of pages, not a value per page: the child shows on "a" and "b" and is
  // hidden on "c".
  child->AddGear(GearType::Display, *c).SetDisplayPages({0, 1});
  icon->AddGear(GearType::Icon, *c).SetText(2, "ui://Sample/coin");
  int changes = 0;
  c->OnChanged([&](toolkit::Controller&) { ++changes; });

  c->SetSelectedPage("b");
  EXPECT_EQ(child->XY(), (engine::Vector2{200, 220}));
  EXPECT_EQ(child->Text(), "second");
  EXPECT_EQ(child->GetColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(child->Visible());
  c->SetSelectedIndex(2);  // no XY, text or colour value here: the defaults come back
  EXPECT_EQ(child->XY(), (engine::Vector2{10, 20}));
  EXPECT_EQ(child->Text(), "first");
  EXPECT_FLOAT_EQ(child->Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(child->Rotation(), 45);
  EXPECT_TRUE(child->Grayed());
  EXPECT_FALSE(child->Touchable());
  EXPECT_FALSE(child->Visible());
  EXPECT_EQ(icon->Url(), "ui://Sample/coin");
  // Two switches, "a" to "b" and "b" to "c", give one notification each, however many gears react.
  EXPECT_EQ(changes, 2);

  LogCapture log;
  // An index past the last page is refused with a log line, and the selection stays where it was.
  c->SetSelectedIndex(7);
  EXPECT_EQ(c->SelectedIndex(), 2);
  EXPECT_TRUE(log.Contains("has no page 7"));
}

// The tween lasts 0.2 seconds and is linear, so six frames, half of that time, bring x from 0 to
// 50, and twelve bring it to 100.
TEST(Controller, TweenedGearMovesOverTime) {
  ToolkitWorld w;
  auto* panel = w.AddBox(0, 0, 400, 400);
  auto* c = panel->AddController("c", {"a", "b"});
  auto* child = w.AddBox(0, 0, 10, 10, panel);
  auto& gear = child->AddGear(GearType::XY, *c);
  gear.SetValue(1, {100, 0});
  gear.SetTween(true, 0.2f, toolkit::Ease::Linear());
  c->SetSelectedIndex(1);
  // With a tween the switch itself moves nothing; x changes only as frames pass.
  EXPECT_FLOAT_EQ(child->X(), 0);
  w.Frames(6);
  EXPECT_NEAR(child->X(), 50, 0.01);
  w.Frames(6);
  EXPECT_FLOAT_EQ(child->X(), 100);
}

TEST(Controller, PackageGearsOnButtonsAndLanguages) {
  ToolkitWorld w;
  auto* main = w.ShowSample();
  ASSERT_NE(main, nullptr);
  // The language controller drives text gears.
  main->GetController("lang")->SetSelectedPage("German");
  EXPECT_EQ(main->Get<toolkit::TextField>("title")->Text(), "Wasser sortieren");
  EXPECT_EQ(main->Get<toolkit::Button>("_PlayBtn")->Title(), "Spielen");
  // A check box shows its tick on the "down" page only, and toggles on click.
  auto* check = main->Get<toolkit::Button>("check");
  ASSERT_NE(check, nullptr);
  auto* tick = check->GetChild("tick");
  EXPECT_FALSE(tick->Visible());
  int changed = 0;
  check->On(toolkit::EventType::Changed, [&](toolkit::EventContext&) { ++changed; });
  // The point is given in the check box's own coordinates and converted, so the tap lands on it
  // wherever the package places it.
  w.Tap(check->LocalToGlobal({32, 32}));
  EXPECT_TRUE(check->Selected());
  EXPECT_TRUE(tick->Visible());
  EXPECT_EQ(changed, 1);
  w.Tap(check->LocalToGlobal({32, 32}));
  EXPECT_FALSE(check->Selected());
  EXPECT_FALSE(tick->Visible());
  // A pressed button shows its "down" page (darker picture) and shrinks a little.
  auto* play = main->Get<toolkit::Button>("_PlayBtn");
  auto* bg = play->Get<toolkit::Image>("bg");
  // The pointer goes down without coming up, which holds the button on its pressed look for the
  // two checks below; the release must then restore colour and scale fully.
  w.stage->PointerDown(play->LocalToGlobal({150, 50}));
  EXPECT_LT(bg->GetColor().r, 0.9f);
  EXPECT_LT(play->Scale().x, 1);
  w.stage->PointerUp(play->LocalToGlobal({150, 50}));
  EXPECT_FLOAT_EQ(bg->GetColor().r, 1);
  EXPECT_FLOAT_EQ(play->Scale().x, 1);
}

// A size gear can also carry scale, and a look gear rotation, grayed and touchable. The package
// gives just the leading numbers of each, and the ones left out must come from the object, not
// from zeros or ones.
TEST(Controller, PackageGearValuesThatStopShortKeepTheObjectsOwn) {
  ToolkitWorld w;
  TempDir dir;
  // The box's own values all differ from the usual defaults (scale 2 by 3, rotation 30, grayed,
  // untouchable), so a gear that filled the gaps with defaults would fail the checks.
  dir.Write("UI/Gears/package.json", R"({"components": {"Main": {
    "size": [400, 400],
    "controllers": [{"name": "state", "pages": ["a", "b"]}],
    "children": [{"kind": "graph", "name": "box", "size": [40, 20], "scale": [2, 3], "rotation": 30,
                  "alpha": 0.8, "grayed": true, "touchable": false,
                  "gears": {"size": {"controller": "state", "values": {"b": [200, 132]}},
                            "look": {"controller": "state", "values": {"b": [0.5]}}}}]
  }}})");
  // The resource root has to point at the temporary folder before the load, because the package
  // path is relative to it.
  w.player.Res().SetRoot(dir.Path());
  ASSERT_NE(toolkit::Package::Load("UI/Gears"), nullptr);
  auto* main = w.Root().Add(toolkit::Package::Create<toolkit::Component>("Gears", "Main"));
  ASSERT_NE(main, nullptr);
  auto* box = main->GetChild("box");
  ASSERT_NE(box, nullptr);
  main->GetController("state")->SetSelectedPage("b");
  EXPECT_EQ(box->Size(), (engine::Vector2{200, 132}));
  EXPECT_EQ(box->Scale(), (engine::Vector2{2, 3})) << "scale not given: the object's";
  EXPECT_FLOAT_EQ(box->Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(box->Rotation(), 30);
  EXPECT_TRUE(box->Grayed());
  EXPECT_FALSE(box->Touchable());
  // Page "a" has no values at all, so size and alpha return to the 40 by 20 and 0.8 of the
  // package.
  main->GetController("state")->SetSelectedPage("a");
  EXPECT_EQ(box->Size(), (engine::Vector2{40, 20}));
  EXPECT_FLOAT_EQ(box->Alpha(), 0.8f);
}

}  // namespace
