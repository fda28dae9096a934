#include "platform/engine/Player.h"

namespace engine {

Player* Player::current_ = nullptr;

Player::Player() : audio_(std::make_unique<SilentAudio>()) { current_ = this; }

void Player::SetAudio(std::unique_ptr<AudioDevice> audio) {
  audio_ = audio ? std::move(audio) : std::make_unique<SilentAudio>();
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
  scene_.Clear();
  if (current_ == this) current_ = nullptr;
}

}  // namespace engine
