/*
 * Exercises particle effects built from inline JSON, from the project's resource files and through
 * the pooled wrappers. Tests of the simulation itself call Advance with chosen steps and then read
 * counts and positions. Tests of pooled effects run the world's clock instead, because going back
 * to the pool happens as time passes. Random is shared by the process, so a test that needs
 * repeatable numbers seeds it first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/core/Random.h"
#include "framework/effects/CommonUtils.h"
#include "framework/effects/ParticleEffect.h"
#include "framework/effects/PooledEffects.h"
#include "framework/effects/UIGraphMgr.h"
#include "framework/ui/UIBase.h"
#include "platform/toolkit/Graph.h"
#include "tests/framework/effects/EffectsWorld.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vector2;

// Sixty of these steps make one second, so a loop of 120 advances an effect by two seconds.
constexpr float kFrame = 1.0f / 60.0f;

// The effect is given a raw pointer to its definition, so the static list keeps each definition
// alive until the process ends, longer than any test's world. Holding unique_ptr means that growth
// of the vector moves the pointers but not the definitions. Text that does not parse would put a
// null definition in the list.
std::unique_ptr<ParticleEffect> FromJson(const char* json) {
  static std::vector<std::unique_ptr<EffectDef>> keep;
  keep.push_back(EffectLibrary::Parse("test", json, {}));
  return std::make_unique<ParticleEffect>(keep.back().get(), "test");
}

// Joins the positions emitter by emitter, so two results are equal only if the counts, the order
// and the coordinates all agree.
std::vector<Vector2> Positions(const ParticleEffect& fx) {
  std::vector<Vector2> out;
  for (int e = 0; e < static_cast<int>(fx.Def()->emitters.size()); ++e) {
    for (int i = 0; i < fx.ParticleCount(e); ++i) out.push_back(fx.ParticleAt(e, i).pos);
  }
  return out;
}

class Particles : public ::testing::Test {
 protected:
  // Ownership passes to the stage's root; the returned pointer is a plain reference to a child and
  // must not be used after that child is disposed.
  ParticleEffect* Add(std::unique_ptr<ParticleEffect> p) { return fx.stage->Root().Add(std::move(p)); }
  EffectsWorld fx;
};

TEST_F(Particles, ASeededRunReplaysTheSameParticles) {
  auto run = [&](uint64_t seed) {
    // Seeding comes before Create, so that random numbers drawn while the effect is built would
    // repeat as well.
    Random::Seed(seed);
    auto* e = Add(ParticleEffect::Create("Box/star_tx"));
    e->Play();
    for (int i = 0; i < 12; ++i) e->Advance(kFrame);
    // The positions are copied out before Dispose, since the effect must not be read afterwards.
    auto pos = Positions(*e);
    e->Dispose();
    return pos;
  };
  auto a = run(5), b = run(5), c = run(6);
  // Two empty lists would compare equal, so the replay check means something only once particles
  // exist.
  ASSERT_GT(a.size(), 10u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(Particles, BurstsRatesLoopsAndSubEmittersFollowTheData) {
  auto* e = Add(FromJson(R"({"emitters": [
      {"name": "shell", "maxParticles": 4, "duration": 0.5, "bursts": [{"time": 0, "count": 2}], "life": 0.1,
       "onDeath": {"emitter": "sparks", "count": 5}},
      {"name": "sparks", "subOnly": true, "maxParticles": 8, "life": 0.2},
      {"name": "steady", "maxParticles": 100, "loop": true, "duration": 1, "rate": 30, "life": 0.5}]})"));
  e->Play(1);
  e->Advance(0.05f);
  EXPECT_EQ(e->ParticleCount(0), 2);
  EXPECT_EQ(e->ParticleCount(1), 0);
  // Total time is now 0.15 s: past the shells' life of 0.1 s, yet too short for sparks living 0.2
  // s to have died. Both shells are gone and their 2 x 5 = 10 sparks are cut to maxParticles, 8.
  e->Advance(0.1f);
  EXPECT_EQ(e->ParticleCount(0), 0);
  EXPECT_EQ(e->ParticleCount(1), 8) << "two shells of five sparks, capped at the reserved eight";
  for (int i = 0; i < 120; ++i) e->Advance(kFrame);
  // 30 a second living half a second: about 15 at any time, for as long as it loops.
  EXPECT_NEAR(e->ParticleCount(2), 15, 1);
  EXPECT_TRUE(e->Alive());
  // Stop ends the emission but lets living particles finish. Forty steps are about 0.67 s, longer
  // than the 0.5 s life of the steady emitter, so the last of them has died by then.
  e->Stop();
  for (int i = 0; i < 40; ++i) e->Advance(kFrame);
  EXPECT_EQ(e->ParticleCount(), 0);
  EXPECT_FALSE(e->Alive());
}

TEST_F(Particles, WorldParticlesStayWhereTheyWereBornWhileLocalOnesMoveAlong) {
  auto* e = Add(FromJson(R"({"emitters": [
      {"name": "local", "maxParticles": 1, "bursts": [{"time": 0, "count": 1}], "life": 5},
      {"name": "world", "space": "world", "maxParticles": 1, "bursts": [{"time": 0, "count": 1}], "life": 5}]})"));
  e->SetXY(100, 100);
  e->Play(1);
  e->Advance(kFrame);
  e->SetXY(300, 50);
  e->Advance(kFrame);
  // A local particle's position is in the effect's own space and needs converting, so it follows
  // the move to (300, 50). A world particle's position is already global and keeps the (100, 100)
  // of its birth.
  EXPECT_EQ(e->LocalToGlobal(e->ParticleAt(0, 0).pos), (Vector2{300, 50}));
  EXPECT_EQ(e->ParticleAt(1, 0).pos, (Vector2{100, 100}));
}

TEST_F(Particles, BadDataIsLoggedAndGetsDefaults) {
  LogCapture log;
  // One emitter carries a separate mistake in nearly every field, including a burst at 0.5 s that
  // lies beyond its duration of 0.1 s. The second entry, 7, is not an object at all.
  auto def = EffectLibrary::Parse("bad", R"({"emitters": [
      {"name": "a", "maxParticles": 0, "life": -1, "colors": ["red"], "shape": "star", "wobble": 3,
       "onDeath": {"emitter": "nobody"}, "texture": "Effect/textures/none", "duration": 0.1,
       "bursts": [{"time": 0.5}]}, 7]})",
                                  TestWorld::ProjectResources());
  ASSERT_NE(def, nullptr);
  // The entry that is no object is dropped, while the faulty emitter stays with defaults in place
  // of its bad values.
  ASSERT_EQ(def->emitters.size(), 1u);
  const EmitterDef& e = def->emitters[0];
  EXPECT_EQ(e.maxParticles, 1);
  EXPECT_GT(e.life.min, 0);
  EXPECT_EQ(e.shape, EmitShape::Point);
  EXPECT_EQ(e.subEmitter, -1);
  EXPECT_TRUE(e.textureMissing);
  // Emitters are numbered from zero in the log, so "emitter 1" is the stray 7.
  for (const char* what : {"maxParticles", "life must", "colour", "shape", "unknown field wobble", "onDeath",
                           "texture Effect/textures/none", "never fires", "emitter 1"}) {
    EXPECT_TRUE(log.Contains(what)) << what;
  }
  // Text that cannot be read as a whole gives null, unlike a bad field, which costs only that
  // field's value.
  EXPECT_EQ(EffectLibrary::Parse("broken", "{", {}), nullptr);
  EXPECT_TRUE(log.Contains("effect broken: not a JSON object"));
}

TEST(EffectFiles, EveryShippedEffectReadsWithoutComplaint) {
  namespace fs = std::filesystem;
  const fs::path root = TestWorld::ProjectResources();
  int files = 0;
  for (const char* dir : {"Effect", "Box", "UIDice", "Smoky"}) {
    for (const auto& f : fs::directory_iterator(root / dir)) {
      if (f.path().extension() != ".json") continue;
      std::ifstream in(f.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // A new capture for each file ties a complaint to the file that caused it.
      LogCapture log;
      auto def = EffectLibrary::Parse(f.path().filename().string(), text, root);
      ASSERT_NE(def, nullptr) << f.path();
      EXPECT_FALSE(def->emitters.empty()) << f.path();
      EXPECT_TRUE(log.Lines().empty()) << f.path() << ": " << (log.Lines().empty() ? "" : log.Lines()[0]);
      ++files;
    }
  }
  // Without this, folders holding no JSON would let the loop pass with nothing checked.
  EXPECT_GT(files, 0);
  // Every resource the games name.
  std::vector<std::string> names = {"Box/star_tx",
                                    "Box/smallstar_tx",
                                    "Box/lipao",
                                    "Box/fire_work",
                                    "Effect/fx_end_caidai",
                                    "Effect/Victory_Left",
                                    "Effect/Victory_Right",
                                    "Effect/shootPop",
                                    "Effect/dropPop",
                                    "Effect/flareStar",
                                    "Effect/Block",
                                    "Effect/Color",
                                    "Effect/suipian",
                                    "UIDice/Dice_Boom_Effect_Light",
                                    "Smoky/RocketDice"};
  for (int v = 1; v <= 7; ++v) names.push_back("Effect/Color" + std::to_string(v));
  for (const char* box : {"Huang", "Cheng", "ZiBao", "Lan", "Lv", "Fen", "Hong", "GuLan"}) {
    names.push_back(std::string("Effect/") + box);
    names.push_back(std::string("Effect/Min_") + box);
  }
  for (const auto& n : names) EXPECT_TRUE(fs::is_regular_file(root / (n + ".json"))) << n;
}

TEST(MissingEffects, ShowNothingAndStillGoBackToTheirPool) {
  // An empty folder serves as the resource root, so no effect file can be found. It is declared
  // before the world and therefore outlives it.
  TempDir empty;
  EffectsWorld fx(empty.Path());
  LogCapture log;
  StarEffect* star = StarEffect::Get({100, -200}, 100, 100);
  // The wrapper still gets an effect object when the file is missing; only its definition is null,
  // so placing and timing run as usual.
  ASSERT_NE(star->go, nullptr);
  EXPECT_EQ(star->go->Def(), nullptr);
  FlareStar::Get()->SetValue({0, 0}, {100, 100});
  Victory_Left::Get({0, -640}, 100, 100);
  fx.Seconds(1.2);
  EXPECT_TRUE(star->Reseted);
  EXPECT_EQ(star->go->ParticleCount(), 0);
  EXPECT_EQ(log.CountContaining("effect Box/star_tx not found"), 1);
  // Asked again: no new log line, the same object.
  EXPECT_EQ(StarEffect::Get({0, 0}, 1, 1), star);
  EXPECT_EQ(log.CountContaining("effect Box/star_tx not found"), 1);
}

TEST_F(Particles, PooledEffectsReuseTheirObjectAndPlaceItInSceneSpace) {
  StarEffect* star = StarEffect::Get({360, -640}, 100, 100);
  ParticleEffect* go = star->go;
  ASSERT_NE(go, nullptr);
  // Scene space has y pointing up and the stage has y pointing down, so -640 becomes 640.
  EXPECT_EQ(go->XY(), (Vector2{360, 640}));
  EXPECT_GT(go->Def()->emitters.size(), 0u);
  // Counted after the first star exists, so any later round that added another object to the root
  // would show.
  int objects = fx.stage->Root().NumChildren();
  for (int round = 0; round < 4; ++round) {
    // Just over a second is enough for the star to finish and be free, so the next Get must reuse
    // it instead of creating another.
    fx.Seconds(1.05);
    EXPECT_TRUE(star->Reseted);
    EXPECT_EQ(StarEffect::Get({10, -20}, 100, 100), star);
    EXPECT_EQ(star->go, go);
  }
  EXPECT_EQ(fx.stage->Root().NumChildren(), objects);
  EXPECT_EQ(PoolsMgr::inst().Find(PoolType::StarEffect)->CreateCount(), 1);

  ShootPop* pop = ShootPop::Get();
  pop->SetValue({200, 300});
  EXPECT_EQ(pop->go->XY(), (Vector2{200, 300})) << "takes a root point";
  FlareStar* flare = FlareStar::Get();
  flare->SetValue({100, 900}, {600, 100});
  // Halfway through the flight a trail must exist; the further 0.6 s brings the total to 1.1 s, by
  // which time the flare has arrived and gone back by itself.
  fx.Seconds(0.5);
  EXPECT_GT(flare->go->TrailPoints(), 2);
  fx.Seconds(0.6);
  EXPECT_TRUE(flare->Reseted) << "back on arrival";
  EXPECT_EQ(flare->go->XY(), (Vector2{600, 100}));

  Victory_Right* right = Victory_Right::Get({720, -640}, 100, 100);
  // This effect lingers far longer than a star: still out after 5 s, back by 31 s.
  fx.Seconds(5);
  EXPECT_FALSE(right->Reseted);
  fx.Seconds(26);
  EXPECT_TRUE(right->Reseted);
  EXPECT_FALSE(right->go->Visible()) << "returning deactivates it";
  Firework* fw = Firework::Get();
  fw->SetValue();
  EXPECT_EQ(fw->go->XY(), (Vector2{20, 64}));
  fx.Seconds(3);
  EXPECT_TRUE(fw->go->Alive()) << "plays until its user returns it";
  // The firework has no timed return, so its user must hand it back; that hides it and also clears
  // its living particles.
  PoolsMgr::Reset(fw);
  EXPECT_FALSE(fw->go->Visible());
  EXPECT_EQ(fw->go->ParticleCount(), 0);
}

// A plain window of the resident package, standing for any window an effect plays in.
class PlainWnd final : public UIBase {
 public:
  std::string PkgName() const override { return "WaterSort"; }
  std::string WndName() const override { return "TestWnd"; }
};

TEST_F(Particles, AnEffectBelongsToTheWindowItPlaysForAndEndsWithIt) {
  UIRoot layer;
  layer.InitMgr();
  toolkit::Package::Load("UI/WaterSort");
  // Declared after the layer, so the windows are destroyed before it.
  PlainWnd below, above;
  below.Open();
  EndCaidai* confetti = EndCaidai::Get({360, -640}, 200, 200);
  ASSERT_NE(confetti->go, nullptr);
  EXPECT_EQ(confetti->go->Parent(), below.Wnd()) << "played in the window on top";
  above.Open();
  EXPECT_LT(layer.UIRoot_->GetChildIndex(below.Wnd()), layer.UIRoot_->GetChildIndex(above.Wnd()))
      << "a window opened later covers the effect";
  // Used again (back from its pool) while the upper window is on top, the effect moves there.
  fx.Seconds(1.1);
  ASSERT_EQ(EndCaidai::Get({100, -100}, 200, 200), confetti);
  EXPECT_EQ(confetti->go->Parent(), above.Wnd());
  above.Close();
  fx.Seconds(1.5);
  // The pooled wrapper outlives the window, but its visual was a child of that window. The pointer
  // must be cleared, so that the next Get builds a new visual instead of touching a destroyed one.
  EXPECT_EQ(confetti->go, nullptr) << "gone with its window";
  EndCaidai* next = EndCaidai::Get({360, -640}, 200, 200);
  ASSERT_NE(next->go, nullptr);
  EXPECT_EQ(next->go->Parent(), below.Wnd());
  below.Close();
  fx.Seconds(1.5);
}

TEST_F(Particles, SteadyPlayGrowsNoStorage) {
  Random::Seed(3);
  auto* e = Add(ParticleEffect::Create("Box/fire_work"));
  e->Play();
  // Ten seconds of warm-up bring the effect to its steady state before the counts are taken.
  for (int i = 0; i < 600; ++i) e->Advance(kFrame);
  int peak = 0;
  for (int i = 0; i < 600; ++i) {
    e->Advance(kFrame);
    peak = std::max(peak, e->ParticleCount());
    for (size_t k = 0; k < e->Def()->emitters.size(); ++k) {
      // The limit applies to each emitter by itself, not to the effect's total.
      ASSERT_LE(e->ParticleCount(static_cast<int>(k)), e->Def()->emitters[k].maxParticles);
    }
  }
  // A high enough peak proves that the limits were tested under load and not on a nearly empty
  // effect.
  EXPECT_GT(peak, 50);
}

TEST_F(Particles, StarGraphsShowInBothHoldersAndLeaveWithTheWindow) {
  auto wnd = std::make_unique<toolkit::Component>();
  auto panel = std::make_unique<toolkit::Component>();
  // The holders sit inside a panel, so the search for them has to go deeper than the window's
  // direct children.
  for (const char* name : {"imgEffect1", "imgEffect2"}) {
    auto g = std::make_unique<toolkit::Graph>();
    g->SetName(name);
    g->SetSize(100, 60);
    panel->AddChild(std::move(g));
  }
  auto* p = wnd->Add(std::move(panel));
  auto* w = fx.stage->Root().Add(std::move(wnd));
  UIGraphMgr::SetStarGraph(w);
  auto* h1 = p->Get<toolkit::Graph>("imgEffect1");
  auto* h2 = p->Get<toolkit::Graph>("imgEffect2");
  ASSERT_NE(h1->Effect(), nullptr);
  ASSERT_NE(h2->Effect(), nullptr);
  // Each holder needs an effect of its own, since one object cannot have two parents.
  EXPECT_NE(h1->Effect(), h2->Effect());
  int children = p->NumChildren();
  UIGraphMgr::SetStarGraph(w);
  EXPECT_EQ(p->NumChildren(), children) << "shown again, the stars replay";
  fx.Seconds(1);
  w->Dispose();
  // Frames run after the window is gone, so that anything still updating its stars would be
  // exercised.
  fx.Frames(2);
  // A window with only one holder gets none.
  auto lone = std::make_unique<toolkit::Component>();
  auto g = std::make_unique<toolkit::Graph>();
  g->SetName("imgEffect1");
  auto* holder = lone->Add(std::move(g));
  UIGraphMgr::SetStarGraph(lone.get());
  EXPECT_EQ(holder->Effect(), nullptr);
}

TEST(CommonUtils, BitsAndShuffles) {
  // Takes three bits starting at bit 2: 10110110 shifted right by two is 101101, whose low three
  // bits are 101.
  EXPECT_EQ(CommonUtils::Bitwise(0b1011'0110, 2, 3), 0b101);
  // The full width is a case of its own, because shifting a 32-bit value by 32 to build the mask
  // would be undefined in C++.
  EXPECT_EQ(CommonUtils::Bitwise(-1, 0, 32), -1);
  // A start beyond the last bit gives 0.
  EXPECT_EQ(CommonUtils::Bitwise(5, 40, 2), 0);
  Random::Seed(9);
  std::vector<int32_t> order = CommonUtils::RandomNum(10);
  std::vector<int32_t> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A shuffle may by chance leave the order as it was; the fixed seed keeps the outcome the same
  // on every run.
  EXPECT_NE(order, sorted);
}

TEST_F(Particles, SetParentKeepsTheScreenPlace) {
  auto* a = fx.stage->Root().Add(std::make_unique<toolkit::Component>());
  a->SetXY(100, 50);
  auto* b = fx.stage->Root().Add(std::make_unique<toolkit::Component>());
  b->SetXY(300, 400);
  b->SetScale(2, 2);
  auto* item = a->Add(std::make_unique<toolkit::Component>());
  item->SetXY(10, 20);
  CommonUtils::SetParent(item, b);
  EXPECT_EQ(item->Parent(), b);
  // The item starts at (100 + 10, 50 + 20) = (110, 70). Under a parent at (300, 400) with scale 2
  // its own position must become (-95, -165) to stay there.
  EXPECT_EQ(item->LocalToGlobal({0, 0}), (Vector2{110, 70}));
}

}  // namespace
