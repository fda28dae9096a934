// Pictures of a package: a still image and a movie clip of frames.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/toolkit/Object.h"
#include "platform/toolkit/Picture.h"

namespace toolkit {

class Image : public Object {
 public:
  Image() : Object(Kind::Image) {}
  // The picture (non-owning; packages outlive their objects). Null draws nothing.
  void SetPicture(const PictureSource* picture);
  const PictureSource* Picture() const { return holder_.Source(); }
  Color GetColor() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

  // A band of light that sweeps over the picture: angle in degrees, width in design
  // units, one sweep per loopSeconds followed by a pause of intervalSeconds.
  struct Shine {
    Color color = Color::White();
    float angle = 60;
    float width = 40;
    float loopSeconds = 1;
    float intervalSeconds = 2;
  };
  void SetShine(const Shine& shine);
  void ClearShine();
  bool HasShine() const { return shine_.has_value(); }

  void Draw(DrawContext& ctx, const Affine& world, float alpha) override;

 private:
  PictureHolder holder_;
  Color color_ = Color::White();
  std::optional<Shine> shine_;
  std::vector<Vector2> band_, bandClipped_;
};

class MovieClip : public Object {
 public:
  MovieClip() : Object(Kind::MovieClip) {}
  void SetFrames(std::vector<const PictureSource*> frames);
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  int Frame() const { return frame_; }
  void SetInterval(float seconds) { interval_ = seconds > 0 ? seconds : 0.1f; }
  bool Playing() const { return playing_; }
  void SetPlaying(bool on);
  // Plays `times` rounds (< 0 forever) and then calls onEnd.
  void Play(int times = -1, std::function<void()> onEnd = {});
  Color GetColor() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

  void Draw(DrawContext& ctx, const Affine& world, float alpha) override;
  void Tick(float dt) override;
  ~MovieClip() override { ReleaseWarm(); }

 private:
  // While the clip resizes, its frames are drawn from stepped sizes. Once the shown frame
  // takes a new one, the other frames' textures of that size are made too, and held until the
  // next stepped size or the clip's end: a frame first shown later in the cycle finds its
  // texture ready instead of rasterising it then.
  void WarmFrames(const PictureHolder& shown);
  void ReleaseWarm();

  std::vector<const PictureSource*> frames_;
  std::vector<PictureHolder> holders_;
  std::vector<TextureRef> warm_;
  IRasterizer* warmBy_ = nullptr;
  int warmW_ = 0, warmH_ = 0;
  int frame_ = 0;
  float interval_ = 0.1f;
  float time_ = 0;
  int timesLeft_ = -1;
  bool playing_ = false;
  Color color_ = Color::White();
  std::function<void()> onEnd_;
};

}  // namespace toolkit
