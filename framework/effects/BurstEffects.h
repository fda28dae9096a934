// Two more pooled particle effects of the family the games share: the coloured burst where a
// block goes ("Effect/Color", tinted with the block's colour), and the fragments behind a
// reward window ("Effect/suipian"), kept until their window returns them.
#pragma once

#include "framework/effects/PooledEffects.h"
#include "platform/engine/Color.h"

class ColorBox final : public PooledEffect<ColorBox, PoolType::ColorBox> {
 public:
  static constexpr const char* kResource = "Effect/Color";
  // Plays at a root point in the colour; back to the pool after one second.
  static ColorBox* Get(engine::Vector2 rootPos, engine::Color color);
  void SetValue(engine::Vector2 rootPos, engine::Color color);
};

class SuiPian final : public PooledEffect<SuiPian, PoolType::SuiPian> {
 public:
  static constexpr const char* kResource = "Effect/suipian";
  // Plays at a root point until its user returns it.
  static SuiPian* Get(engine::Vector2 rootPos);
  void SetValue(engine::Vector2 rootPos);
  void Reset() override;
};
