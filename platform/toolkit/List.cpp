/*
 * Keeps a list's items in a column, row or grid and scrolls them by moving the children
 * themselves. Changes to layout, size, item count or scroll position end in RefreshLayout, which
 * measures unscrolled places, clamps the scroll position to the new content and then positions the
 * children. Removed items are kept as spares and reused before new ones are made.
 */
#include "platform/toolkit/List.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/toolkit/Package.h"

namespace toolkit {

void List::SetLayout(ListLayout layout, int columns, float lineGap, float columnGap) {
  layout_ = layout;
  columns_ = std::max(1, columns);
  lineGap_ = lineGap;
  columnGap_ = columnGap;
  RefreshLayout();
}

Object* List::AddItem() {
  std::unique_ptr<Object> item;
  if (!spare_.empty()) {
    // Last in, first out: shrinking from 5 to 3 stores items 4 and 3, and growing again returns 3
    // first, so each regains its index.
    item = std::move(spare_.back());
    spare_.pop_back();
  } else {
    item = Package::CreateFromUrl(itemUrl_);
    if (!item) {
      engine::log::Warn("toolkit: list '{}' ({}): item renderer '{}' cannot be made; no items", Name(), Origin(),
                        itemUrl_);
      return nullptr;
    }
  }
  return AddChild(std::move(item));
}

void List::SetNumItems(int n) {
  n = std::max(0, n);
  while (NumChildren() > n) spare_.push_back(RemoveChild(GetChildAt(NumChildren() - 1)));
  while (NumChildren() < n) {
    // Without this break, an item that cannot be made would loop forever.
    if (!AddItem()) break;
  }
  if (renderer_) {
    // Runs for all items, since reused ones keep their old content, and before the layout, since
    // it may change their sizes.
    for (int i = 0; i < NumChildren(); ++i) renderer_(i, GetChildAt(i));
  }
  RefreshLayout();
}

int List::ItemIndex(const Object* item) const { return GetChildIndex(item); }

void List::SetScrollable(bool on) {
  scroll_ = on;
  SetOpaque(on);
  if (on) {
    ClipToArea();
  } else {
    SetMask({});
  }
  RefreshLayout();
}

void List::OnSizeChanged() {
  // The mask holds fixed corner points, so it must be rebuilt for the new size.
  if (scroll_) ClipToArea();
  RefreshLayout();
}

void List::ClipToArea() { SetMask({{0, 0}, {Width(), 0}, {Width(), Height()}, {0, Height()}}); }

Vector2 List::InRange(Vector2 pos) const {
  // Content 500 high in a list 300 high scrolls from 0 to 200; content that fits stays at 0.
  float maxX = std::max(0.0f, content_.x - Width()), maxY = std::max(0.0f, content_.y - Height());
  return {std::clamp(pos.x, 0.0f, maxX), std::clamp(pos.y, 0.0f, maxY)};
}

void List::SetScrollPos(Vector2 pos) {
  // Against the content as last laid out, before the layout measures it again.
  scrollPos_ = InRange(pos);
  RefreshLayout();
}

void List::RefreshLayout() {
  Measure();
  scrollPos_ = InRange(scrollPos_);
  for (size_t i = 0; i < children_.size(); ++i) {
    children_[i]->SetXY(places_[i].x - scrollPos_.x, places_[i].y - scrollPos_.y);
  }
}

void List::Measure() {
  places_.clear();
  float x = 0, y = 0, lineH = 0, maxW = 0, maxH = 0;
  float cellW = 0;
  // Grid cells share the widest child's width, so it must be known before any item is placed.
  for (const auto& c : children_) cellW = std::max(cellW, c->Width());
  int col = 0;
  for (const auto& c : children_) {
    Vector2 at{x, y};
    switch (layout_) {
      case ListLayout::Column:
        y += c->Height() + lineGap_;
        break;
      case ListLayout::Row:
        x += c->Width() + columnGap_;
        break;
      case ListLayout::Grid:
        at = {col * (cellW + columnGap_), y};
        lineH = std::max(lineH, c->Height());
        // With 3 columns, cells 50 wide and a gap of 10, items sit at x = 0, 60 and 120; the next
        // row starts below the tallest of them.
        if (++col >= columns_) {
          col = 0;
          y += lineH + lineGap_;
          lineH = 0;
        }
        break;
    }
    maxW = std::max(maxW, at.x + c->Width());
    maxH = std::max(maxH, at.y + c->Height());
    places_.push_back(at);
  }
  // Taken from the items' far edges, so no trailing gap can be scrolled into view.
  content_ = {maxW, maxH};
}

void List::ItemClicked(Object* item) {
  if (onClickItem_) onClickItem_(ItemIndex(item), item);
}

}  // namespace toolkit
