/*
 * Both effects are taken from their pool and played at a point; `ColorBox` also schedules its own
 * return, while `SuiPian` plays until someone returns it.
 */
#include "framework/effects/BurstEffects.h"

ColorBox* ColorBox::Get(engine::Vector2 rootPos, engine::Color color) {
  ColorBox* e = Take();
  e->SetValue(rootPos, color);
  return e;
}

void ColorBox::SetValue(engine::Vector2 rootPos, engine::Color color) {
  PlayAt(rootPos, 1, 1);
  if (go) go->SetColor(color);
  ReturnAfter(1);
}

SuiPian* SuiPian::Get(engine::Vector2 rootPos) {
  SuiPian* e = Take();
  e->SetValue(rootPos);
  return e;
}

void SuiPian::SetValue(engine::Vector2 rootPos) { PlayAt(rootPos, 1, 1); }

void SuiPian::Reset() {
  PooledEffect::Reset();
  // Switches the object off but keeps it for the next use.
  if (go) go->SetActive(false);
}
