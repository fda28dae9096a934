// A list: items made from one item renderer component, laid out in a column, a row
// or a grid, optionally scrolled by dragging (and then clipped to its area).
#pragma once

#include <functional>
#include <string>

#include "platform/toolkit/Component.h"

namespace toolkit {

enum class ListLayout : uint8_t { Column, Row, Grid };

class List : public Component {
 public:
  List() : Component(Kind::List) {}

  // The item renderer, "ui://Pkg/Item".
  const std::string& ItemUrl() const { return itemUrl_; }
  void SetItemUrl(std::string url) { itemUrl_ = std::move(url); }
  void SetLayout(ListLayout layout, int columns = 1, float lineGap = 0, float columnGap = 0);
  // Called for every item shown, with its index, after SetNumItems.
  void SetItemRenderer(std::function<void(int, Object*)> renderer) { renderer_ = std::move(renderer); }
  void OnClickItem(std::function<void(int, Object*)> cb) { onClickItem_ = std::move(cb); }

  // Creates or reuses items until there are `n`, renders them, and lays them out.
  void SetNumItems(int n);
  int NumItems() const { return NumChildren(); }
  Object* AddItem();
  int ItemIndex(const Object* item) const;

  bool Scrollable() const { return scroll_; }
  void SetScrollable(bool on);
  Vector2 ScrollPos() const { return scrollPos_; }
  void SetScrollPos(Vector2 pos);
  void ScrollBy(Vector2 delta) { SetScrollPos(scrollPos_ + delta); }
  Vector2 ContentSize() const { return content_; }
  void RefreshLayout();

  // The stage forwards clicks on items here.
  void ItemClicked(Object* item);

 protected:
  void OnSizeChanged() override;

 private:
  // The items' places unscrolled, and the content size.
  void Measure();
  Vector2 InRange(Vector2 pos) const;
  void ClipToArea();
  std::string itemUrl_;
  ListLayout layout_ = ListLayout::Column;
  int columns_ = 1;
  float lineGap_ = 0, columnGap_ = 0;
  bool scroll_ = false;
  Vector2 scrollPos_;
  Vector2 content_;
  std::vector<Vector2> places_;  // scratch of Measure
  std::vector<std::unique_ptr<Object>> spare_;
  std::function<void(int, Object*)> renderer_;
  std::function<void(int, Object*)> onClickItem_;
};

}  // namespace toolkit
