/*
 * Draws still pictures, with an optional moving glint, and steps through the frames of a movie
 * clip. Both draw through picture holders, the clip with one per frame. Tick moves the clip's
 * frame on, Draw shows it, and a change of stepped size makes Draw fetch the other frames'
 * textures, which stay held until ReleaseWarm gives them back.
 */
#include "platform/toolkit/Image.h"

#include <cmath>
#include <numbers>

#include "platform/toolkit/Draw.h"

namespace toolkit {

void Image::SetPicture(const PictureSource* picture) { holder_.SetSource(picture); }

void Image::SetShine(const Shine& shine) {
  shine_ = shine;
  band_.reserve(8);
  bandClipped_.reserve(16);
}

void Image::ClearShine() { shine_.reset(); }

void Image::Draw(DrawContext& ctx, const Affine& world, float alpha) {
  Color c = color_;
  c.a *= alpha;
  holder_.Draw(ctx, world, {0, 0, Width(), Height()}, c, Grayed());
  if (!shine_ || Width() <= 0 || Height() <= 0) return;
  // The band sweeps across the diagonal once per loop, then rests off the picture.
  const Shine& s = *shine_;
  float period = std::max(0.05f, s.loopSeconds) + std::max(0.0f, s.intervalSeconds);
  // Progress within the sweep; above 1 is the pause. With a 1 s loop and a 2 s pause, time 4.25
  // gives 1.25 and draws nothing, while 3.25 gives 0.25.
  float t = std::fmod(static_cast<float>(ctx.Time()), period) / std::max(0.05f, s.loopSeconds);
  if (t > 1) return;
  float rad = s.angle * std::numbers::pi_v<float> / 180.0f;
  Vector2 dir{std::cos(rad), std::sin(rad)};
  Vector2 across{-dir.y, dir.x};
  // The picture's extent along the sweep plus the band's width, so the band starts and ends just
  // outside the picture.
  float span = std::abs(Width() * across.x) + std::abs(Height() * across.y) + s.width;
  Vector2 centre = Vector2{Width() / 2, Height() / 2} + across * ((t - 0.5f) * span);
  // At least as long as the diagonal, so the band's ends stay outside the picture at any angle.
  float len = Width() + Height();
  band_.clear();
  band_.push_back(centre - dir * len - across * (s.width / 2));
  band_.push_back(centre + dir * len - across * (s.width / 2));
  band_.push_back(centre + dir * len + across * (s.width / 2));
  band_.push_back(centre - dir * len + across * (s.width / 2));
  const Vector2 rect[4] = {{0, 0}, {Width(), 0}, {Width(), Height()}, {0, Height()}};
  IntersectConvex(band_, rect, bandClipped_);
  Color bc = s.color;
  bc.a *= alpha * 0.35f;  // a glint, not a stripe: the label under it must stay readable
  ctx.Polygon(bandClipped_, world, bc);
}

void MovieClip::SetFrames(std::vector<const PictureSource*> frames) {
  // The held textures belong to the old frames, so they go back before the frames are replaced.
  ReleaseWarm();
  frames_ = std::move(frames);
  holders_.clear();
  holders_.resize(frames_.size());
  warm_.reserve(frames_.size());
  for (size_t i = 0; i < frames_.size(); ++i) holders_[i].SetSource(frames_[i]);
  frame_ = 0;
  time_ = 0;
}

void MovieClip::SetPlaying(bool on) {
  playing_ = on;
  RegisterTicker(on);
}

void MovieClip::Play(int times, std::function<void()> onEnd) {
  timesLeft_ = times;
  onEnd_ = std::move(onEnd);
  frame_ = 0;
  time_ = 0;
  SetPlaying(true);
}

void MovieClip::Tick(float dt) {
  if (!playing_ || frames_.empty()) return;
  time_ += dt;
  while (time_ >= interval_) {
    // The remainder is kept, so a late tick skips frames rather than slowing the clip: 0.25 s at
    // interval 0.1 steps twice and leaves 0.05.
    time_ -= interval_;
    if (frame_ + 1 < FrameCount()) {
      ++frame_;
      continue;
    }
    if (timesLeft_ > 0 && --timesLeft_ == 0) {
      SetPlaying(false);
      // Playback is stopped and the callback moved out first, so the callback may call Play again
      // without being overturned or overwriting itself while it runs.
      if (auto cb = std::move(onEnd_)) cb();
      return;
    }
    frame_ = 0;
  }
}

void MovieClip::Draw(DrawContext& ctx, const Affine& world, float alpha) {
  if (frames_.empty()) return;
  Color c = color_;
  c.a *= alpha;
  PictureHolder& shown = holders_[frame_];
  shown.Draw(ctx, world, {0, 0, Width(), Height()}, c, Grayed());
  if (shown.HeldBy() && shown.HeldStepped() &&
      (shown.HeldBy() != warmBy_ || shown.HeldWidth() != warmW_ || shown.HeldHeight() != warmH_)) {
    WarmFrames(shown);
  }
}

void MovieClip::WarmFrames(const PictureHolder& shown) {
  ReleaseWarm();
  warmBy_ = shown.HeldBy();
  warmW_ = shown.HeldWidth();
  warmH_ = shown.HeldHeight();
  for (const auto& h : holders_) {
    if (&h == &shown) continue;
    if (auto t = h.AcquireAt(warmBy_, warmW_, warmH_, shown.HeldGrey())) warm_.push_back(t);
  }
}

void MovieClip::ReleaseWarm() {
  // Textures return to the rasterizer that made them. Clearing warmBy_ afterwards makes a second
  // call harmless.
  if (warmBy_) {
    for (const auto& t : warm_) warmBy_->Release(t.id);
  }
  warm_.clear();
  warmBy_ = nullptr;
  warmW_ = warmH_ = 0;
}

}  // namespace toolkit
