#include "platform/engine/Player.h"

namespace engine {

Player* Player::current_ = nullptr;

Player::Player() { current_ = this; }

Player::~Player() {
  scene_.Clear();
  if (current_ == this) current_ = nullptr;
}

}  // namespace engine
