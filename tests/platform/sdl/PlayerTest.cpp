// The SDL player on SDL's dummy video driver: events become one finger, the back
// key and focus changes, frames run in the fixed order, and without a display the
// player says so instead of opening anything.
#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/QuitSignals.h"
#include "platform/sdl/SdlPlayer.h"

namespace {

struct Recorder final : engine::FrameListener {
  std::vector<std::string>* order;
  std::vector<engine::PointerEvent> events;
  bool back = false;
  void OnInput(const engine::InputQueue& in) override {
    order->push_back("input");
    events.insert(events.end(), in.Events().begin(), in.Events().end());
    back = back || in.BackPressed();
  }
  void OnLateUpdate(double) override { order->push_back("ui"); }
  void OnDraw() override { order->push_back("draw"); }
};

struct SceneStep final : engine::Behaviour {
  std::vector<std::string>* order = nullptr;
  void Update() override { order->push_back("scene"); }
};

std::unique_ptr<sdl::SdlPlayer> MakePlayer() {
  std::string error;
  auto p = sdl::SdlPlayer::Create({"Test", 450, 800, false}, error);
  EXPECT_NE(p, nullptr) << error;
  return p;
}

void Push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event Mouse(uint32_t type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

TEST(SdlPlayer, FrameOrderInputAndFocus) {
  auto p = MakePlayer();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ScreenWidth(), 450);
  EXPECT_EQ(p->ScreenHeight(), 800);
  std::vector<std::string> order;
  Recorder rec;
  rec.order = &order;
  p->SetFrameListener(&rec);
  p->GetScene().Create("main").AddComponent<SceneStep>().order = &order;

  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  Push(Mouse(SDL_MOUSEMOTION, 110, 210));
  Push(Mouse(SDL_MOUSEBUTTONUP, 120, 220));
  Push(Mouse(SDL_MOUSEMOTION, 300, 300));  // no finger down: not a touch
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  Push(esc);
  SDL_Event blur{};
  blur.type = SDL_WINDOWEVENT;
  blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(blur);
  ASSERT_TRUE(p->Frame());

  EXPECT_EQ(order, (std::vector<std::string>{"input", "scene", "ui", "draw"}));
  ASSERT_EQ(rec.events.size(), 3u);
  EXPECT_EQ(rec.events[0].kind, engine::PointerEvent::Kind::Down);
  EXPECT_EQ(rec.events[0].position, (engine::Vector2{100, 200}));
  EXPECT_EQ(rec.events[2].kind, engine::PointerEvent::Kind::Up);
  EXPECT_TRUE(rec.back);
  EXPECT_FALSE(p->HasFocus());
  EXPECT_GT(p->FrameTime(), 0.0);
  // The first frame is the start's time zero; the second steps one frame, however long the
  // start took.
  EXPECT_EQ(p->DeltaTime(), 0.0);

  // A second finger is ignored while the first is down.
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 1;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.5f;
  Push(f);
  f.tfinger.fingerId = 2;
  Push(f);
  f.type = SDL_FINGERUP;
  f.tfinger.fingerId = 1;
  Push(f);
  rec.events.clear();
  ASSERT_TRUE(p->Frame());
  EXPECT_DOUBLE_EQ(p->DeltaTime(), 1.0 / p->TargetFrameRate());
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[0].position, (engine::Vector2{225, 400}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_FALSE(p->Frame());
  p->SetFrameListener(nullptr);
}

TEST(SdlPlayer, LetterboxesToPortrait) {
  auto p = MakePlayer();
  ASSERT_TRUE(p);
  SDL_SetWindowSize(p->Window(), 800, 800);
  int w = 0, h = 0;
  int sizes = 0;
  p->OnResize([&](int nw, int nh) {
    w = nw;
    h = nh;
    ++sizes;
  });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  p->HandleEvent(e);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(p->Renderer(), &ow, &oh);
  if (ow != 800) GTEST_SKIP() << "this video driver keeps the old output size";
  EXPECT_EQ(sizes, 1);
  EXPECT_EQ(w, 450);
  EXPECT_EQ(h, 800);
  EXPECT_EQ(p->Viewport().x, 175);
  // A click on the bar left of the picture lands left of the drawn area.
  SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 175 + 10, 50);
  p->HandleEvent(down);
  p->Input().BeginFrame();
  ASSERT_EQ(p->Input().Events().size(), 1u);
  EXPECT_EQ(p->Input().Events()[0].position, (engine::Vector2{10, 50}));
}

// The window's loop ends on SIGTERM, SIGINT and SIGHUP like on closing the window, so the
// application's end of run flushes the store (SDL alone handles only the first two, by a quit event).
TEST(SdlPlayer, QuitSignalEndsTheFrameLoop) {
  engine::InstallQuitSignals();
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->Frame());
    std::raise(sig);
    EXPECT_FALSE(p->Frame()) << sig;
    EXPECT_TRUE(p->QuitRequested());
    engine::ClearQuitSignal();
  }
}

TEST(SdlPlayer, NoDisplaySaysSo) {
  std::string saved[3];
  const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(names[i]);
    saved[i] = v ? v : "";
    unsetenv(names[i]);
  }
  std::string error;
  auto p = sdl::SdlPlayer::Create({}, error);
  for (int i = 0; i < 3; ++i) {
    if (!saved[i].empty()) setenv(names[i], saved[i].c_str(), 1);
  }
  EXPECT_EQ(p, nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
