// The stage: the root of the tree scaled from the design size to the screen, the
// clock that drives tweens, transitions and delayed calls, touch dispatch with
// bubbling, click, drag and drop, and drawing. One stage exists at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameListener.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Draw.h"
#include "platform/toolkit/Tween.h"

namespace engine {
class InputQueue;
}

namespace toolkit {

class List;

enum class ScreenMatch : uint8_t { WidthOrHeight, Width, Height };

class Stage final : public engine::FrameListener {
 public:
  static constexpr float kDesignWidth = 720;
  static constexpr float kDesignHeight = 1280;

  // The rasteriser is non-owning and must outlive the stage and every object.
  explicit Stage(IRasterizer* rasterizer = nullptr);
  ~Stage() override;
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  static Stage* Current() { return current_; }

  Component& Root() { return *root_; }
  const Component& Root() const { return *root_; }

  // Content scaling: the design size fits the screen by width, height, or whichever fits.
  void SetDesignSize(float width, float height, ScreenMatch match = ScreenMatch::WidthOrHeight);
  void SetScreenSize(int widthPx, int heightPx);
  float ContentScale() const { return scale_; }
  Vector2 ScreenSize() const { return {static_cast<float>(screenW_), static_cast<float>(screenH_)}; }
  Vector2 ScreenToDesign(Vector2 screenPx) const { return screenPx / scale_; }
  Vector2 DesignToScreen(Vector2 design) const { return design * scale_; }
  uint32_t ScaleEpoch() const { return scaleEpoch_; }

  IRasterizer* Rasterizer() const { return rasterizer_; }
  // The renderer OnDraw uses; non-owning.
  void SetRenderer(IRenderer* r) { renderer_ = r; }
  void SetDefaultFont(std::string name) { defaultFont_ = std::move(name); }
  const std::string& DefaultFont() const { return defaultFont_; }
  void SetClearColor(Color c) { clearColor_ = c; }

  TweenManager& Tweens() { return tweens_; }
  // Runs `cb` once after `seconds` on the stage's clock.
  TweenHandle DelayedCall(float seconds, TweenCallback cb);
  // Seconds of frame time the stage has been updated for.
  double Time() const { return time_; }

  // Input in screen pixels. A move of more than kClickThreshold design units since the
  // press turns it from a click into a drag (or a list scroll).
  void PointerDown(Vector2 screenPx);
  void PointerMove(Vector2 screenPx);
  void PointerUp(Vector2 screenPx);
  // The top-most touchable object at a design point (the root when nothing else).
  Object* HitTest(Vector2 design) const;
  // A click on this object as if the finger had tapped it (buttons toggle, the event bubbles).
  void Click(Object* object);
  Object* Dragging() const { return dragging_; }

  // The frame: tweens and delayed calls, transitions, tickers, then the disposed objects go.
  void Update(float dt);
  void Draw(IRenderer& renderer);
  int LastDrawCalls() const { return lastDrawCalls_; }

  // engine::FrameListener
  void OnInput(const engine::InputQueue& input) override;
  void OnLateUpdate(double dt) override { Update(static_cast<float>(dt)); }
  void OnDraw() override;

  // Tree walk for the automation driver: every object below `from` (the root when null), depth first.
  struct TreeEntry {
    const Object* object;
    int depth;
    Rect globalRect;
    bool visible;  // visible here and in every ancestor
    bool touchable;
  };
  void WalkTree(const std::function<void(const TreeEntry&)>& visit, const Object* from = nullptr) const;
  // One line per object: indentation, name, kind, x y w h, visible, touchable.
  std::string DumpTree(const Object* from = nullptr) const;
  // An object by names from the root, separated by '/'.
  Object* FindByPath(std::string_view path) const;

  // Plays a sound through the engine player's audio (transitions use it).
  void PlaySound(std::string_view path, float volume);

  // Internal bookkeeping of the tree.
  void Bury(std::unique_ptr<Object> object);
  void ObjectDestroyed(Object* object);
  void AddPlaying(Transition* t);
  void RemovePlaying(Transition* t);
  void AddTicker(Object* o);
  void RemoveTicker(Object* o);

 private:
  void Rescale();
  void Bubble(EventType type, Object* from, Vector2 pos, Object* dragged = nullptr);
  void BuildChain(Object* from, std::vector<Object*>& chain) const;
  // The nearest object of the press that still exists, or null.
  Object* FirstPressed() const;
  // Drag events go to the dragged object alone.
  static void SendDrag(EventType type, Object& dragged, Vector2 pos);

  static Stage* current_;
  std::unique_ptr<Component> root_;
  IRasterizer* rasterizer_;
  IRenderer* renderer_ = nullptr;
  DrawContext draw_;
  TweenManager tweens_;
  std::string defaultFont_;
  Color clearColor_ = Color::Black();
  float designW_ = kDesignWidth, designH_ = kDesignHeight;
  ScreenMatch match_ = ScreenMatch::WidthOrHeight;
  int screenW_ = 720, screenH_ = 1280;
  float scale_ = 1;
  uint32_t scaleEpoch_ = 1;
  double time_ = 0;
  int lastDrawCalls_ = 0;

  std::vector<Transition*> playing_;
  std::vector<Object*> tickers_;
  std::vector<std::unique_ptr<Object>> graveyard_;
  bool updating_ = false;

  // The press in progress.
  bool pressing_ = false;
  bool clickCancelled_ = false;
  Vector2 downPos_;
  Vector2 lastPos_;
  std::vector<Object*> pressChain_;
  Object* dragging_ = nullptr;
  Vector2 dragOffset_;
  List* scrolling_ = nullptr;
  static constexpr float kClickThreshold = 12;
};

}  // namespace toolkit
