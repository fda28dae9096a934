/*
 * Turns presses, clicks and selection into a controller page, a scale change and a Changed event.
 * Setup looks up the parts once, so the children and the controller must exist before it runs; a
 * part that is absent makes its setters do nothing. Pressing and selecting both end in ShowState.
 */
#include "platform/toolkit/Button.h"

#include "platform/toolkit/Loader.h"
#include "platform/toolkit/TextField.h"

namespace toolkit {

void Button::Setup() {
  title_ = dynamic_cast<TextField*>(GetChild("title"));
  icon_ = dynamic_cast<Loader*>(GetChild("icon"));
  state_ = GetController("button");
  // A button catches touches on its whole area, not only on its pictures.
  SetOpaque(true);
  ShowState();
}

std::string_view Button::Title() const { return title_ ? title_->Text() : std::string_view(); }

void Button::SetTitle(std::string title) {
  if (title_) title_->SetText(std::move(title));
}

std::string_view Button::Icon() const { return icon_ ? icon_->Url() : std::string_view(); }

void Button::SetIcon(std::string url) {
  if (icon_) icon_->SetUrl(std::move(url));
}

void Button::SetSelected(bool on) {
  // Setting the present value returns early, so Changed is sent for real changes alone.
  if (mode_ == ButtonMode::Common || on == selected_) return;
  selected_ = on;
  ShowState();
  Emit(EventType::Changed);
}

void Button::OnPress(bool down) {
  if (down == down_) return;
  down_ = down;
  if (downScale_ != 1) {
    if (down) {
      // The scale at the press is kept so the release restores it exactly: 2 with a down scale of
      // 0.9 goes to 1.8 and back to 2.
      upScale_ = Scale();
      SetScale(upScale_.x * downScale_, upScale_.y * downScale_);
    } else {
      SetScale(upScale_.x, upScale_.y);
    }
  }
  ShowState();
}

void Button::Clicked() {
  if (mode_ == ButtonMode::Check) SetSelected(!selected_);
  // Clicking a selected radio button leaves it on.
  if (mode_ == ButtonMode::Radio) SetSelected(true);
}

void Button::ShowState() {
  if (!state_) return;
  int downPage = state_->PageIndex("down");
  int upPage = state_->PageIndex("up");
  int page = (down_ || selected_) ? downPage : upPage;
  // PageIndex gives -1 for a missing page, and the controller then stays where it is.
  if (page >= 0) state_->SetSelectedIndex(page);
}

}  // namespace toolkit
