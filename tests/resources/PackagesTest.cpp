// Every UI package under resources/ parses, every picture and component it names
// resolves, and every child, controller and transition the code looks up exists.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/HeadlessPlayer.h"
#include "platform/toolkit/NullRasterizer.h"
#include "platform/toolkit/Package.h"
#include "platform/toolkit/Stage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// What the code of each window requires of its component: children by path
// (with the kind it must have), controllers and transitions.
struct Required {
  const char* package;
  const char* component;
  std::vector<std::pair<const char*, toolkit::Kind>> children;
  std::vector<const char*> controllers;
  std::vector<const char*> transitions;
};

const std::vector<Required>& RequiredNames() {
  static const std::vector<Required> table = {
      {"UtilsPkg", "_Occlude", {}, {}, {}},
      // The shared effects: the flying icon, the floating text, the finger hint and its ring.
      {"UtilsPkg", "iconfly_Nolight", {{"icon", toolkit::Kind::Loader}}, {}, {}},
      {"UtilsPkg",
       "HitTxt",
       {{"title1", toolkit::Kind::Text},
        {"title2", toolkit::Kind::Text},
        {"title3", toolkit::Kind::Text},
        {"title4", toolkit::Kind::Text}},
       {},
       {}},
      {"UtilsPkg", "Guide", {}, {}, {"play1", "play2", "play3"}},
      {"UtilsPkg", "fasan", {}, {}, {"show"}},
      {"WaterSort", "TestWnd", {{"title", toolkit::Kind::Text}}, {}, {}},
  };
  return table;
}

class Packages : public ::testing::Test {
 protected:
  Packages() { player.Res().SetRoot(TestWorld::ProjectResources()); }
  ~Packages() override {
    stage.reset();
    toolkit::Package::RemoveAll();
  }
  engine::HeadlessPlayer player;
  toolkit::NullRasterizer raster;
  std::unique_ptr<toolkit::Stage> stage = std::make_unique<toolkit::Stage>(&raster);
};

TEST_F(Packages, EveryComponentOfEveryPackageBuildsWithoutComplaint) {
  int packages = 0;
  for (const auto& dir : fs::directory_iterator(TestWorld::ProjectResources() / "UI")) {
    if (!dir.is_directory()) continue;
    std::string name = dir.path().filename().string();
    LogCapture log;
    toolkit::Package* pkg = toolkit::Package::Load("UI/" + name);
    ASSERT_NE(pkg, nullptr) << name;
    ++packages;
    for (const auto& component : pkg->ComponentNames()) {
      auto obj = toolkit::Package::CreateObject(name, component);
      EXPECT_NE(obj, nullptr) << name << "/" << component;
    }
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line[0], 'I') << name << ": " << line;
    }
  }
  EXPECT_GE(packages, 2);
}

TEST_F(Packages, WindowsHaveTheNamesTheirCodeLooksUp) {
  for (const auto& req : RequiredNames()) {
    ASSERT_NE(toolkit::Package::Load(std::string("UI/") + req.package), nullptr) << req.package;
    auto view = toolkit::Package::Create<toolkit::Component>(req.package, req.component);
    ASSERT_NE(view, nullptr) << req.package << "/" << req.component;
    for (const auto& [path, kind] : req.children) {
      toolkit::Object* child = view->Find(path);
      ASSERT_NE(child, nullptr) << req.component << " lacks " << path;
      EXPECT_EQ(child->GetKind(), kind) << req.component << "/" << path;
    }
    for (const char* c : req.controllers) EXPECT_NE(view->GetController(c), nullptr) << req.component << " lacks " << c;
    for (const char* t : req.transitions) EXPECT_NE(view->GetTransition(t), nullptr) << req.component << " lacks " << t;
  }
}

TEST_F(Packages, TheBlockerAbsorbsTouchesAsCreated) {
  toolkit::Package::Load("UI/UtilsPkg");
  auto blocker = toolkit::Package::Create<toolkit::Component>("UtilsPkg", "_Occlude");
  ASSERT_NE(blocker, nullptr);
  EXPECT_TRUE(blocker->Opaque());
  EXPECT_TRUE(blocker->Touchable());
  EXPECT_FLOAT_EQ(blocker->Width(), 10000);
}

}  // namespace
