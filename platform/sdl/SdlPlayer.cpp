#include "platform/sdl/SdlPlayer.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/engine/Locale.h"
#include "platform/engine/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"

namespace sdl {

namespace {

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

std::string SystemLanguageFromSdl() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return std::string(engine::kSystemLanguageUnknown);
  std::string name(engine::kSystemLanguageUnknown);
  if (locales[0].language) name = engine::LanguageFromLocale(locales[0].language, locales[0].country ? locales[0].country : "");
  SDL_free(locales);
  return name;
}

std::unique_ptr<SdlPlayer> SdlPlayer::Create(const Options& options, std::string& error) {
  // SDL probes x11 and wayland with noise when the driver is unset; pick it ourselves,
  // and say plainly when there is no display at all.
  if (!EnvSet("SDL_VIDEODRIVER")) {
    if (EnvSet("WAYLAND_DISPLAY") && !EnvSet("DISPLAY")) {
      setenv("SDL_VIDEODRIVER", "wayland", 1);
    } else if (EnvSet("DISPLAY")) {
      setenv("SDL_VIDEODRIVER", "x11", 1);
    } else {
      error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return nullptr;
    }
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("the video system cannot start: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlPlayer> p(new SdlPlayer());
  p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!p->window_) {
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(p->window_, 180, 320);
  p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  p->vsync_ = p->renderer_ != nullptr;
  if (!p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!p->renderer_) {
    error = std::string("no renderer: ") + SDL_GetError();
    return nullptr;  // the destructor closes the window
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(p->window_), &mode) == 0 && mode.refresh_rate > 0) {
    p->refreshRate_ = mode.refresh_rate;
  }
  p->UpdateViewport();
  p->SetSystemLanguage(SystemLanguageFromSdl());
  // The mixer opens at the first sound; until then nothing of it is loaded.
  if (options.audio) p->SetAudio(std::make_unique<SdlAudio>());
  p->startCounter_ = p->lastCounter_ = SDL_GetPerformanceCounter();
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(p->renderer_, &info) == 0) {
    engine::log::Info("window {}x{} on {}, renderer {}{}", options.width, options.height, SDL_GetCurrentVideoDriver(),
                      info.name, p->vsync_ ? " with vsync" : "");
  }
  return p;
}

SdlPlayer::~SdlPlayer() {
  // The audio device belongs to SDL's audio system; close it before SDL goes.
  SetAudio(nullptr);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlayer::OpenAllowedURL(std::string_view url) { OpenUrl(std::string(url)); }

void SdlPlayer::UpdateViewport() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  pixelsPerPoint_ = ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
  // Portrait 9:16, centred, bars beside or above.
  float w = static_cast<float>(ow), h = static_cast<float>(oh);
  float vw = w, vh = h;
  if (w * 16 > h * 9) {
    vw = std::floor(h * 9 / 16);
  } else {
    vh = std::floor(w * 16 / 9);
  }
  toolkit::Rect vp{std::floor((w - vw) / 2), std::floor((h - vh) / 2), vw, vh};
  bool changed = !(vp == viewport_);
  viewport_ = vp;
  if (changed && onResize_) onResize_(static_cast<int>(vw), static_cast<int>(vh));
}

engine::Vector2 SdlPlayer::WindowToScreen(float x, float y) const {
  return {x * pixelsPerPoint_ - viewport_.x, y * pixelsPerPoint_ - viewport_.y};
}

void SdlPlayer::ToggleFullScreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateViewport();
}

void SdlPlayer::HandleEvent(const SDL_Event& e) {
  using Kind = engine::PointerEvent::Kind;
  switch (e.type) {
    case SDL_QUIT: Quit(); break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) Input().PushBack();
      if (e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      fingerDown_ = true;
      Input().PushPointer(Kind::Down, WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !fingerDown_) break;
      Input().PushPointer(Kind::Move, WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !fingerDown_) break;
      fingerDown_ = false;
      Input().PushPointer(Kind::Up, WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Multi-touch is off: the first finger down is the finger until it lifts.
      if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
      if (e.tfinger.fingerId != finger_) break;
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      engine::Vector2 p{e.tfinger.x * ow - viewport_.x, e.tfinger.y * oh - viewport_.y};
      Kind k = e.type == SDL_FINGERDOWN ? Kind::Down : e.type == SDL_FINGERUP ? Kind::Up : Kind::Move;
      Input().PushPointer(k, p);
      if (k == Kind::Up) finger_ = -1;
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: NotifyFocus(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateViewport(); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: NotifyFocus(false); break;
    case SDL_APP_DIDENTERFOREGROUND: NotifyFocus(true); break;
    default: break;
  }
}

bool SdlPlayer::Frame() {
  // Without vsync, keep to about the target rate instead of spinning. The wait comes before
  // a frame rather than after one, so the last frame of a run is not followed by a sleep.
  double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  if (!vsync_ && framesDrawn_ > 0) {
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / freq;
    double budget = 1.0 / std::max(1, TargetFrameRate());
    if (spent < budget) SDL_Delay(static_cast<uint32_t>((budget - spent) * 1000));
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  TakeQuitSignal();
  if (QuitRequested()) return false;
  uint64_t now = SDL_GetPerformanceCounter();
  // The first frame shows the start at time zero: the splash's opening state, which is drawn
  // from colours alone and so waits for no picture. The second steps one frame, not the time
  // the start took: the splash then begins the same way every time, and its first pictures
  // keep their size from one start to the next (FirstFramePictures).
  if (framesDrawn_ == 0) {
    deltaTime_ = 0;
  } else if (framesDrawn_ == 1) {
    deltaTime_ = 1.0 / std::max(1, TargetFrameRate());
  } else {
    deltaTime_ = static_cast<double>(now - lastCounter_) / freq;
  }
  frameTime_ = static_cast<double>(now - startCounter_) / freq;
  lastCounter_ = now;
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect vp{static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), static_cast<int>(viewport_.w),
              static_cast<int>(viewport_.h)};
  SDL_RenderSetViewport(renderer_, &vp);
  RunFrame(true);
  SDL_RenderPresent(renderer_);
  ++framesDrawn_;
  return !QuitRequested();
}

void SdlPlayer::Run(int64_t maxFrames) {
  for (int64_t n = 0; (maxFrames < 0 || n < maxFrames) && Frame(); ++n) {
  }
}

}  // namespace sdl
