// The bursts of cleared cells: one pooled particle effect per colour ("Effect/Huang" ...), or its
// lighter "Effect/Min_" form on devices whose system version is 23 or below.
#pragma once

#include <cstdint>
#include <string>

#include "framework/bus/IMsg.h"
#include "platform/engine/Vector2.h"

class ParticleEffect;

namespace Els {

class CrashBox : public IPool {
 public:
  ~CrashBox() override;
  // Plays colour `color`'s burst at a root point; the effect goes back to its pool after 1 s.
  static void Play(int32_t color, engine::Vector2 root);
  // The class names by colour: Huang, Cheng, ZiBao, Lan, Lv, Fen, Hong, GuLan.
  static const char* ColorName(int32_t color);
  // "Effect/" + name above system version 23, else "Effect/Min_" + name.
  static std::string GetComName(int32_t color, int32_t osVersion);

  PoolType GetPoolType() const override { return type_; }
  void Reset() override;
  void SetValue(engine::Vector2 root);

  ParticleEffect* go = nullptr;

 protected:
  explicit CrashBox(PoolType type, int32_t color) : type_(type), color_(color) {}

 private:
  PoolType type_;
  int32_t color_;
  uint32_t generation_ = 0;
};

template <PoolType Kind, int32_t Color>
class CrashBoxOf final : public CrashBox {
 public:
  static constexpr PoolType kPoolType = Kind;
  CrashBoxOf() : CrashBox(Kind, Color) {}
};

using Huang = CrashBoxOf<PoolType::Huang, 0>;
using Cheng = CrashBoxOf<PoolType::Cheng, 1>;
using ZiBao = CrashBoxOf<PoolType::ZiBao, 2>;
using Lan = CrashBoxOf<PoolType::Lan, 3>;
using Lv = CrashBoxOf<PoolType::Lv, 4>;
using Fen = CrashBoxOf<PoolType::Fen, 5>;
using Hong = CrashBoxOf<PoolType::Hong, 6>;
using GuLan = CrashBoxOf<PoolType::GuLan, 7>;

}  // namespace Els
