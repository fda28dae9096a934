// Packages: the sample parses into the right tree; broken input logs the package and
// item and leaves the element out or empty, never crashing.
#include <gtest/gtest.h>

#include "platform/toolkit/Button.h"
#include "platform/toolkit/Graph.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/List.h"
#include "platform/toolkit/Loader.h"
#include "platform/toolkit/ProgressBar.h"
#include "platform/toolkit/TextField.h"
#include "tests/platform/toolkit/ToolkitWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

using toolkit::Package;

// The names, sizes and counts expected here belong to the Sample fixture under WS_FIXTURE_DIR; a
// change to that package has to be matched in this test.
TEST(Package, SampleBuildsItsTree) {
  ToolkitWorld w;
  Package* pkg = Package::Load("Sample");
  ASSERT_NE(pkg, nullptr);
  EXPECT_EQ(Package::Load("Sample"), pkg) << "loading twice answers the loaded package";
  ASSERT_NE(pkg->Picture("bottle"), nullptr);
  EXPECT_EQ(pkg->Picture("bottle")->width, 86);
  EXPECT_EQ(pkg->Picture("bottle")->height, 316);
  EXPECT_EQ(pkg->Picture("drop")->width, 32) << "PNG sizes come from the header";

  auto* main = w.ShowSample();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Size(), (engine::Vector2{720, 1280}));
  EXPECT_NE(main->Get<toolkit::TextField>("title"), nullptr);
  EXPECT_EQ(main->Get<toolkit::TextField>("hint")->GetKind(), toolkit::Kind::RichText);
  EXPECT_EQ(main->Get<toolkit::Image>("title"), nullptr) << "a name of another type is not found";
  auto* play = main->Get<toolkit::Button>("_PlayBtn");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->Title(), "Play");
  EXPECT_EQ(play->Icon(), "ui://Sample/coin");
  EXPECT_NE(play->IconLoader(), nullptr);
  auto* bar = main->Get<toolkit::ProgressBar>("bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_DOUBLE_EQ(bar->Value(), 65);
  // The bar shows 65%, so a fill of 260 corresponds to a full width of 400. The package loader
  // must therefore apply the value to the child named "bar" as well as to the title.
  EXPECT_FLOAT_EQ(bar->GetChild("bar")->Width(), 260);
  EXPECT_EQ(bar->GetChild("title")->Text(), "65%");
  EXPECT_EQ(main->Get<toolkit::List>("list")->NumItems(), 3);
  // A slash steps into a nested component: first the child "bottleB", then its child "root".
  auto* liquid = main->Get<toolkit::Component>("bottleB/root");
  ASSERT_NE(liquid, nullptr);
  EXPECT_EQ(liquid->Mask().size(), 6u);
  EXPECT_FALSE(liquid->Touchable());
  EXPECT_FLOAT_EQ(main->GetChild("bottleB")->Rotation(), 24);
  EXPECT_EQ(main->Get<toolkit::Graph>("stream")->Shape(), toolkit::GraphShape::Line);
  EXPECT_NE(main->GetTransition("up_in"), nullptr);
  EXPECT_EQ(main->GetController("lang")->PageCount(), 13);
  // The tree walk the automation driver prints.
  std::string tree = w.stage->DumpTree();
  // A line holds name, kind, x, y, width, height and the flags. The two leading spaces are the
  // indent of a direct child of the root, so they are part of what is checked.
  EXPECT_NE(tree.find("  Main component 0 0 720 1280 visible touchable"), std::string::npos) << tree;
  EXPECT_NE(tree.find("_PlayBtn button 210 1030 300 100 visible touchable"), std::string::npos) << tree;
  // The path starts below the root, with "Main" as its first step, and ends at the very object the
  // button itself uses as its title.
  EXPECT_EQ(w.stage->FindByPath("Main/_PlayBtn/title"), play->TitleField());
}

TEST(Package, FactoryKindsAndExtensions) {
  ToolkitWorld w;
  ASSERT_TRUE(Package::Load("Sample"));
  struct Window : toolkit::Component {};
  // The creator replaces the plain component for this URL, so it must be set before the item is
  // created. The package still fills the new object, which is why "title" is found in it below.
  Package::SetExtension("ui://Sample/Item", [] { return std::make_unique<Window>(); });
  auto item = Package::CreateFromUrl("ui://Sample/Item");
  EXPECT_NE(dynamic_cast<Window*>(item.get()), nullptr);
  EXPECT_NE(static_cast<toolkit::Component*>(item.get())->GetChild("title"), nullptr);
  // Here a kind name is registered, not a URL, and Make needs no package to build it.
  toolkit::ObjectFactory::Register("spark", [] { return std::make_unique<toolkit::Graph>(); });
  EXPECT_NE(toolkit::ObjectFactory::Make("spark"), nullptr);
  // A name may stand for a picture as well as a component. A picture comes back wrapped in an
  // Image that takes the picture's size, here 64 x 64.
  auto picture = Package::CreateObject("Sample", "coin");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetKind(), toolkit::Kind::Image);
  EXPECT_EQ(picture->Size(), (engine::Vector2{64, 64}));
}

// Every field is read as the type it must have: a field of another type (a controller named
// by a number was enough to end the program) logs one line and reads as its default.
TEST(Package, AFieldOfTheWrongTypeLogsOnceAndReadsAsItsDefault) {
  struct Case {
    const char* component;  // the "Main" component's JSON
    const char* line;       // a fragment of the one line it logs
  };
  // Several rows hold more than one wrong field, but the one fragment listed is counted. In the
  // first row the gear's controller is also a number, and its message must not match the fragment
  // for 'name'. The page key 99999999999 and the column count 1e300 do not fit a 32-bit int, so
  // reading them must cope with the range too.
  const Case cases[] = {
      {R"({"controllers": [{"name": 7, "pages": ["a", "b"]}], "children": [{"kind": "text", "name": "t",
          "gears": {"display": {"controller": 7, "pages": [0]}}}]})",
       "'name' should be a text, not a number"},
      {R"({"controllers": [{"name": "c", "pages": ["a"], "selected": "first"}]})", "'selected' should be a whole number"},
      {R"({"children": [{"kind": "text", "name": "t", "text": 12, "visible": 1, "fontSize": [1]}]})",
       "'text' should be a text, not a number"},
      {R"({"children": [{"kind": "list", "name": "l", "items": "many", "columns": 1e300}]})", "'items' should be a whole number"},
      {R"({"children": [{"kind": 3, "name": "x"}]})", "'kind' should be a text"},
      {R"({"children": {"kind": "text"}})", "'children' should be a list, not an object"},
      {R"({"controllers": [{"name": "c", "pages": ["a"]}], "children": [{"kind": "text", "name": "t",
          "gears": {"text": {"controller": "c", "values": {"99999999999": "x"}}}}]})",
       "controller 'c' has no page '99999999999'"},
      {R"({"transitions": [{"name": 1, "autoPlay": "yes", "items": [{"type": "alpha", "time": "0"}]}]})",
       "'name' should be a text, not a number"},
      {R"({"extension": 5})", "'extension' should be a text"},
      {R"({"size": "big", "opaque": "no", "mask": 4})", "'size' should be two numbers"},
  };
  ToolkitWorld w;
  TempDir dir;
  // This replaces the fixture folder set by the world's constructor, so the paths given to Load
  // below are looked up in the temporary folder.
  w.player.Res().SetRoot(dir.Path());
  int n = 0;
  for (const auto& c : cases) {
    // Loading a name twice answers the package already loaded, so the rows need different names;
    // otherwise the second row would be tested against the first row's JSON.
    std::string pkg = "Typed" + std::to_string(n++);
    dir.Write("UI/" + pkg + "/package.json", std::string(R"({"components": {"Main": )") + c.component + "}}");
    // A new capture for the row keeps the count of 1 free of earlier rows. It starts before Load
    // because a wrong field may be reported while loading or while creating.
    LogCapture log;
    ASSERT_NE(Package::Load("UI/" + pkg), nullptr) << c.component;
    // Declared outside the macro so that the result can still be checked after the call.
    std::unique_ptr<toolkit::Object> made;
    EXPECT_NO_THROW(made = Package::CreateObject(pkg, "Main")) << c.component;
    EXPECT_NE(made, nullptr) << c.component;
    EXPECT_EQ(log.CountContaining(c.line), 1) << c.component;
    // A non-null object alone would not tell whether the component was built with defaults or its
    // building was given up; this log line tells the two apart.
    EXPECT_FALSE(log.Contains("building failed")) << c.component;
  }
  // The package's own fields too: its name and its pictures' file and size.
  dir.Write("UI/Top/package.json", R"({"name": 5, "components": {}, "images": {"p": {"file": 3, "size": ["a", 1]}}})");
  // Nothing is created from this package, so both messages have to come from loading it.
  LogCapture log;
  EXPECT_NE(Package::Load("UI/Top"), nullptr);
  EXPECT_TRUE(log.Contains("'name' should be a text, not a number; the folder name is used"));
  EXPECT_TRUE(log.Contains("has a 'file' that is no text"));
  // The world's destructor also removes the packages, but it runs after the temporary folder is
  // gone; here they go while the folder still exists.
  Package::RemoveAll();
}

TEST(Package, BadInputIsLoggedAndSkipped) {
  ToolkitWorld w;
  TempDir dir;
  dir.Write("UI/Bad/package.json", R"({"components": {"Main": {"children": [ }}})");
  // The faulty children carry one fault apiece under a valid name, so each log line can be traced
  // to its child. "ok" has a good text beside its bad gear, to show that the fault costs the gear
  // and not the child. "Loop" contains itself and would build without end if depth were not
  // limited.
  dir.Write("UI/Odd/package.json", R"({"components": {
    "Main": {"size": [100, 100], "children": [
      {"kind": "image", "name": "pic", "src": "nope"},
      {"kind": "widget", "name": "gizmo"},
      {"kind": "component", "name": "panel", "src": "Nowhere"},
      {"kind": "text", "name": "label", "fontSize": "big"},
      {"kind": "loader", "name": "icon", "url": "ui://Elsewhere/thing"},
      {"kind": "text", "name": "ok", "text": "still here", "gears": {"xy": {"controller": "none"}}}
    ], "transitions": [{"name": "t", "items": [{"type": "warp"}]}]},
    "Loop": {"children": [{"kind": "component", "name": "self", "src": "Loop"}]}
  }})");
  w.player.Res().SetRoot(dir.Path());
  // One capture serves the whole test, so the checks ask whether a line is present and do not
  // count it.
  LogCapture log;
  EXPECT_EQ(Package::Load("UI/Bad"), nullptr);
  EXPECT_TRUE(log.Contains("UI package Bad: package.json is not valid JSON"));
  EXPECT_EQ(Package::Load("UI/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("UI package Missing: no package.json"));

  ASSERT_NE(Package::Load("UI/Odd"), nullptr);
  // Load takes the path "UI/Odd", but from here on the package goes by its name, "Odd". The faults
  // of the children are logged by this call, so the expected lines are checked after it.
  auto main = Package::Create<toolkit::Component>("Odd", "Main");
  ASSERT_NE(main, nullptr);
  const char* expected[] = {
      "UI package Odd, component Main, child 'pic': no picture 'nope'; drawn empty",
      "UI package Odd, component Main, child 'gizmo': unknown kind 'widget'; skipped",
      "UI package Odd, component Main, child 'panel': no component 'Nowhere'; skipped",
      "UI package Odd, component Main, child 'label': 'fontSize' should be a number, not a text; the default is used",
      "loader 'icon' (Odd/Main/icon): package Elsewhere has no item 'thing'",
      "UI package Odd, component Main, child 'ok': gear 'xy' names no controller 'none'",
      "transition 't' has an item of unknown type 'warp'",
  };
  for (const char* line : expected) EXPECT_TRUE(log.Contains(line)) << line;
  // A missing picture and a missing component are treated differently: the image stays in the tree
  // without content, while the children of unknown kind or source are left out and a lookup gives
  // null.
  EXPECT_NE(main->Get<toolkit::Image>("pic"), nullptr) << "an image without picture stays, drawn empty";
  EXPECT_EQ(main->GetChild("gizmo"), nullptr);
  EXPECT_EQ(main->GetChild("panel"), nullptr);
  ASSERT_NE(main->Get<toolkit::TextField>("label"), nullptr) << "a bad field reads as its default";
  // 24 is the default font size, used because "big" is not a number.
  EXPECT_EQ(main->Get<toolkit::TextField>("label")->Format().size, 24.0f);
  EXPECT_EQ(main->Get<toolkit::TextField>("ok")->Text(), "still here");

  EXPECT_EQ(Package::CreateObject("Odd", "Nope"), nullptr);
  EXPECT_TRUE(log.Contains("UI package Odd: no component or picture 'Nope'"));
  EXPECT_EQ(Package::CreateObject("Unloaded", "Main"), nullptr);
  EXPECT_TRUE(log.Contains("UI package Unloaded is not loaded"));
  // The nesting is cut at the limit and logged, and the outer component is still returned, so the
  // caller gets an object and not null.
  EXPECT_NE(Package::CreateObject("Odd", "Loop"), nullptr);
  EXPECT_TRUE(log.Contains("nest deeper than 16"));

  // Drawing what is left works.
  w.Root().Add(std::move(main));
  toolkit::DrawContext ctx;
  // This renderer discards what it is given. The draw still walks the tree, including the image
  // without a picture, and the test passes if that walk completes.
  struct Null : toolkit::IRenderer {
    void Begin(engine::Color) override {}
    void DrawTriangles(toolkit::TextureId, std::span<const toolkit::Vertex>, std::span<const int>) override {}
    void FillRects(engine::Color, std::span<const toolkit::Rect>) override {}
    void End() override {}
  } null;
  w.stage->Draw(null);
}

}  // namespace
