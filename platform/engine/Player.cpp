/*
 * Runs the application's frame and its links to the outside: audio, URLs and quit signals.
 * RunFrame takes in queued input before anything reads it, and late update and drawing follow the
 * scene.
 */
#include "platform/engine/Player.h"

#include "platform/engine/Log.h"
#include "platform/engine/QuitSignals.h"
#include "platform/engine/UrlPolicy.h"

namespace engine {

Player* Player::current_ = nullptr;

Player::Player() : audio_(std::make_unique<SilentAudio>()) { current_ = this; }

void Player::SetAudio(std::unique_ptr<AudioDevice> audio) {
  // Null selects the silent device, so audio_ is never left empty here.
  audio_ = audio ? std::move(audio) : std::make_unique<SilentAudio>();
}

bool Player::OpenURL(std::string_view url) {
  if (std::string why = UrlRefusal(url); !why.empty()) {
    log::Warn("not opened: {} ({})", UrlForLog(url), why);
    return false;
  }
  OpenAllowedURL(url);
  return true;
}

bool Player::TakeQuitSignal() {
  int sig = QuitSignal();
  if (sig == 0) return false;
  // Repeated calls still return true but do not log or quit again once a quit is requested.
  if (!quitRequested_) {
    log::Info("signal {} asks to quit; the store is written before the program ends", sig);
    Quit();
  }
  return true;
}

void Player::RunFrame(bool draw) {
  input_.BeginFrame();
  if (listener_) listener_->OnInput(input_);
  scene_.Update();
  if (listener_) {
    listener_->OnLateUpdate(DeltaTime());
    if (draw) listener_->OnDraw();
  }
}

Player::~Player() {
  // Behaviours are destroyed while the other members and current_ are still in place.
  scene_.Clear();
  if (current_ == this) current_ = nullptr;
}

}  // namespace engine
