/*
 * Shows, holds or hides a translated tip using parts looked up once in the constructor. A part
 * that was not found stays null, so each use tests it and the rest of the tip still works.
 */
#include "framework/effects/TipsLabel.h"

#include "framework/lang/TextSetters.h"
#include "platform/engine/Log.h"
#include "platform/toolkit/Component.h"
#include "platform/toolkit/Image.h"

TipsLabel::TipsLabel(toolkit::Component* com) : Com(com) {
  if (!com) {
    engine::log::Warn("tip label without a component");
    return;
  }
  Show = com->GetTransition("show");
  Title = com->GetChild("title");
  Img = dynamic_cast<toolkit::Image*>(com->GetChild("bgimg"));
  if (!Show || !Title || !Img) {
    engine::log::Warn("tip label {} lacks{}{}{}", com->Origin(), Show ? "" : " show", Title ? "" : " title",
                      Img ? "" : " bgimg");
  }
}

void TipsLabel::SetTip(std::string_view txt) {
  if (Title) MText(*Title, txt);
  if (Show) Show->Play();
}

void TipsLabel::SetTip(std::string_view txt, bool isLong, const std::vector<std::string>& strs) {
  if (Title) {
    // An empty key goes to MText, which blanks the title without looking anything up.
    if (strs.empty() || txt.empty()) {
      MText(*Title, txt);
    } else {
      MTextFormat(*Title, txt, strs);
    }
  }
  if (txt.empty()) {
    if (Show) Show->Stop(false);
    // The title is already blank here, so only the backing has to be hidden.
    if (Img) Img->SetAlpha(0);
    return;
  }
  if (isLong) {
    if (Show) Show->Stop(false);
    if (Title) Title->SetAlpha(1);
    if (Img) Img->SetAlpha(1);
  } else if (Show) {
    Show->Play();
  }
}
